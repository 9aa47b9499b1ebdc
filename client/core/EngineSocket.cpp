/*
 * Supplies the single steps for reaching the engine's Unix socket and turns each failure into a
 * thrown DaemonException. The steps belong in order: checkPath, address and openSocket before
 * connecting, checkPeer once connected. The path check covers the file's owner, the peer check the
 * process at the other end.
 */
#include "client/core/EngineSocket.h"

#include "platform/process/BootClock.h"
#include "platform/process/Spawn.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace pindrel::enginesocket {
namespace {

// The user id of this process, asked once.
uid_t ownUid()
{
    static const uid_t uid = ::getuid();
    return uid;
}

// "1 GiB" for whole binary units, else the byte count.
std::string sizeText(std::size_t bytes)
{
    // 8388608 gives "8 MiB", 1610612736 is no whole number of GiB and gives "1536 MiB", and 5000
    // gives "5000 bytes".
    if (bytes >= (1u << 30) && bytes % (1u << 30) == 0)
        return std::to_string(bytes >> 30) + " GiB";
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

const char* const kNotOurs = "the control socket is not owned by this user";

} // namespace

void unreachable(const std::string& path, std::string why)
{
    throw DaemonException(DaemonError::unreachable(path, std::move(why)));
}

void timedOut(double timeoutSeconds)
{
    // 2.9 is reported as 2, and an infinite or NaN time-out as 0.
    const double whole = std::isfinite(timeoutSeconds) ? std::trunc(timeoutSeconds) : 0.0;
    throw DaemonException(DaemonError::timedOut(whole));
}

void tooLarge(std::size_t maxReplyBytes)
{
    throw DaemonException(DaemonError::malformedResponse("the response was larger than " + sizeText(maxReplyBytes)));
}

// Only the difference between two readings is meaningful.
double bootSeconds()
{
    return std::chrono::duration<double>(platform::BootClock::now().time_since_epoch()).count();
}

void checkPath(const std::string& path)
{
    struct stat info{};
    // lstat looks at a symbolic link itself, which then fails the S_ISSOCK test below.
    if (::lstat(path.c_str(), &info) != 0)
        unreachable(path, "the control socket does not exist");
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ownUid())
        unreachable(path, kNotOurs);
}

sockaddr_un address(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that exactly fills sun_path is refused too, because the copy below includes the
    // terminating null.
    if (path.size() >= sizeof address.sun_path)
        unreachable(path, "the socket path is too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// The caller owns the descriptor and has to close it.
int openSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        unreachable(path, platform::systemErrorText(errno));
    return fd;
}

// Does not close fd on failure; that stays with the caller.
void checkPeer(int fd, const std::string& path)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ownUid())
        unreachable(path, kNotOurs);
}

} // namespace pindrel::enginesocket
