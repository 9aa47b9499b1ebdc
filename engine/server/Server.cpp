#include "engine/server/Server.h"

#include "engine/server/ShutdownSignal.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace pindrel::engine {
namespace {

using Clock = std::chrono::steady_clock;

bool fillAddress(sockaddr_un& address, const std::string& path)
{
    address = {};
    address.sun_family = AF_UNIX;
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

bool writeAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        if (::poll(&pfd, 1, static_cast<int>(left)) <= 0)
            return false;
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

Server::Server(const Router& router, std::string socketPath) : router_(router), socketPath_(std::move(socketPath)) {}

Server::~Server()
{
    if (listenFd_ >= 0)
        ::close(listenFd_);
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

std::optional<std::string> Server::open()
{
    sockaddr_un address;
    if (socketPath_.empty() || socketPath_.front() != '/')
        return "the socket path " + socketPath_ + " is not an absolute path";
    if (!fillAddress(address, socketPath_))
        return "the socket path " + socketPath_ + " is too long";

    // The folder: created when missing, ours, and owner-only.
    const std::string folder = QFileInfo(QString::fromStdString(socketPath_)).absolutePath().toStdString();
    if (!QDir().mkpath(QString::fromStdString(folder)))
        return "the socket folder " + folder + " could not be created";
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "the socket folder " + folder + " is not a folder";
    if (info.st_uid != ::geteuid())
        return "the socket folder " + folder + " is not owned by this user";
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return "the socket folder " + folder + " could not be made private";

    // One engine per socket: a lock beside it, then a look at what is already there.
    const std::string lockPath = socketPath_ + ".lock";
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0)
        return "the lock file " + lockPath + " could not be opened: " + std::strerror(errno);
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0)
        return "another engine is already running on " + socketPath_;
    if (::lstat(socketPath_.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode))
            return socketPath_ + " exists and is not a socket";
        if (somethingAnswers(socketPath_))
            return "another engine is already answering on " + socketPath_;
        ::unlink(socketPath_.c_str()); // stale: nothing behind it
    }

    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0)
        return std::string("the socket could not be created: ") + std::strerror(errno);
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int bindError = errno;
    ::umask(previous);
    if (bound != 0)
        return "the socket " + socketPath_ + " could not be bound: " + std::strerror(bindError);
    ::chmod(socketPath_.c_str(), 0600);
    if (::listen(listenFd_, 128) != 0)
        return std::string("the socket could not listen: ") + std::strerror(errno);
    return std::nullopt;
}

void Server::run()
{
    while (!ShutdownSignal::triggered()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {ShutdownSignal::fd(), POLLIN, 0}};
        const int ready = ::poll(fds, ShutdownSignal::fd() >= 0 ? 2 : 1, 1000);
        if (ready <= 0 || !(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
            ::close(fd); // only our own user may talk to the engine
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            if (active_ >= kMaxConnections) {
                ::close(fd);
                continue;
            }
            ++active_;
        }
        std::thread([this, fd] {
            serveConnection(fd);
            std::lock_guard lock(mutex_);
            --active_;
            idle_.notify_all();
        }).detach();
    }
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(socketPath_.c_str());
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, std::chrono::seconds(5), [this] { return active_ == 0; });
}

void Server::serveConnection(int fd)
{
    const auto deadline = Clock::now() + kConnectionTimeout;
    std::string received;
    Reply reply;
    bool answer = true;
    char buffer[16384];
    for (;;) {
        const RequestParse parsed = parseRequest(received);
        if (parsed.status == RequestParse::Status::complete) {
            reply = router_.dispatch(parsed.request);
            break;
        }
        if (parsed.status == RequestParse::Status::bad) {
            reply = errorReply(400, "bad_request", parsed.problem);
            break;
        }
        if (parsed.status == RequestParse::Status::tooLarge) {
            reply = errorReply(413, "too_large", parsed.problem);
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd pfd{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&pfd, 1, static_cast<int>(left)) <= 0) {
            reply = errorReply(408, "timeout", "The request did not arrive in time.");
            break;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            // The peer closed before a whole request arrived; a truncated body gets its answer anyway.
            const bool anything = !received.empty();
            if (anything && parseRequest(received).status == RequestParse::Status::incomplete)
                reply = errorReply(400, "bad_request", "The request ended before it was complete.");
            else
                answer = false;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    if (answer)
        writeAll(fd, encodeReply(reply), Clock::now() + kConnectionTimeout);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace pindrel::engine
