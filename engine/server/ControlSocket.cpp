/*
 * Opens and closes the Unix domain socket the engine listens on, and tells whether a client runs
 * as the same user. Opening follows a fixed order: a private folder, a lock beside the socket,
 * removal of a stale socket, then bind and listen. The lock is held until destruction, so two
 * engines that go through it cannot clear and bind the same path at once. Failures come back as
 * text, success as nothing.
 */
#include "engine/server/ControlSocket.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

bool fillAddress(sockaddr_un& address, const std::string& path)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too: on Linux, where sun_path has 108 bytes, the longest path
    // is 107.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether something accepts connections on the path.
bool somethingAnswers(const std::string& path)
{
    sockaddr_un address;
    if (!fillAddress(address, path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

} // namespace

ControlSocket::ControlSocket(std::string path) : path_(std::move(path)) {}

ControlSocket::~ControlSocket()
{
    // The socket goes before the lock: in the other order a new engine could bind the path and
    // have its socket unlinked here.
    close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

std::optional<std::string> ControlSocket::open()
{
    sockaddr_un address;
    if (path_.empty() || path_.front() != '/')
        return "the socket path " + path_ + " is not an absolute path";
    if (!fillAddress(address, path_))
        return "the socket path " + path_ + " is too long";

    // The folder: created when missing, ours, and owner-only.
    const std::string folder = QFileInfo(QString::fromStdString(path_)).absolutePath().toStdString();
    if (!QDir().mkpath(QString::fromStdString(folder)))
        return "the socket folder " + folder + " could not be created";
    struct stat info {};
    // lstat does not follow links, so a link in place of the folder is refused.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "the socket folder " + folder + " is not a folder";
    if (info.st_uid != ::geteuid())
        return "the socket folder " + folder + " is not owned by this user";
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return "the socket folder " + folder + " could not be made private";

    // One engine per socket: a lock beside it, then a look at what is already there.
    const std::string lockPath = path_ + ".lock";
    // Closed on exec, so a program started from the engine does not keep the lock held.
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0)
        return "the lock file " + lockPath + " could not be opened: " + std::strerror(errno);
    // Fails at once instead of waiting. The kernel drops the lock when the process ends, so a lock
    // file left on disk does not block the next start.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0)
        return "another engine is already running on " + path_;
    if (::lstat(path_.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode))
            return path_ + " exists and is not a socket";
        if (somethingAnswers(path_))
            return "another engine is already answering on " + path_;
        ::unlink(path_.c_str()); // stale: nothing behind it
    }

    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        return std::string("the socket could not be created: ") + std::strerror(errno);
    // With this mask bind creates the socket as 0600 (0777 without 0177) from the first moment.
    // The mask is process-wide, so it is put back straight after.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Kept before the calls below can overwrite errno.
    const int bindError = errno;
    ::umask(previous);
    if (bound != 0) {
        ::close(listenFd_);
        // With -1 a later close() does nothing, so a path this object failed to bind is not
        // unlinked.
        listenFd_ = -1;
        return "the socket " + path_ + " could not be bound: " + std::strerror(bindError);
    }
    ::chmod(path_.c_str(), 0600);
    if (::listen(listenFd_, 128) != 0) {
        const int listenError = errno;
        close();
        return std::string("the socket could not listen: ") + std::strerror(listenError);
    }
    return std::nullopt;
}

void ControlSocket::close()
{
    if (listenFd_ < 0)
        return;
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(path_.c_str());
}

bool ControlSocket::peerIsOurUser(int fd)
{
    static const uid_t self = ::geteuid(); // never changes: asked once, not on every connection
    ucred peer{};
    socklen_t length = sizeof peer;
    // A failed lookup counts as a different user.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == self;
}

} // namespace pindrel::engine
