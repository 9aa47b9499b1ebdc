/*
 * Tests whether a TCP connection to a host and port can be opened within a time limit.
 * probeServer() checks the port, resolves the name and tries the addresses in turn through
 * connectOne() until one accepts. The attempts share one deadline, so several addresses do not
 * multiply the waiting time. Nothing is sent over the connection, which is closed at once.
 */
#include "engine/catalogue/Probe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pindrel::engine {
namespace {

// One address: connect without blocking and wait up to the deadline. Empty on success.
std::optional<std::string> connectOne(const addrinfo* a, std::chrono::steady_clock::time_point deadline)
{
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0)
        return std::string(std::strerror(errno));
    std::optional<std::string> problem;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
        // EINPROGRESS is the normal answer of a non-blocking socket whose connect is still under
        // way; other errors are final.
        if (errno != EINPROGRESS) {
            problem = std::strerror(errno);
        } else {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            pollfd pfd{fd, POLLOUT, 0};
            // With no time left poll() must be skipped, because a negative timeout would make it
            // wait without limit.
            if (left <= 0 || ::poll(&pfd, 1, static_cast<int>(left)) <= 0) {
                problem = "timed out";
            } else {
                // A socket also becomes writable when its connect fails, so the outcome has to be
                // read from SO_ERROR, where 0 means connected.
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
                if (error != 0)
                    problem = std::strerror(error);
            }
        }
    }
    ::close(fd);
    return problem;
}

} // namespace

ProbeResult probeServer(const std::string& host, std::int64_t port, std::chrono::milliseconds timeout)
{
    ProbeResult result;
    const std::string name = host.empty() ? "localhost" : host;
    const std::string where = name + ":" + std::to_string(port);
    if (port < 1 || port > 65535) {
        result.error = "The port " + std::to_string(port) + " is not a valid port.";
        return result;
    }
    const auto started = std::chrono::steady_clock::now();
    // The zeroed family admits both IPv4 and IPv6; asking for stream sockets avoids getting the
    // same address once per socket type.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = ::getaddrinfo(name.c_str(), service.c_str(), &hints, &found); rc != 0) {
        result.error = "Could not resolve " + name + ": " + ::gai_strerror(rc) + ".";
        return result;
    }
    // Counted from before the lookup, so time spent resolving the name shortens what is left for
    // connecting.
    const auto deadline = started + timeout;
    // Starting with a problem lets the loop run; it ends at the first success, and otherwise the
    // last address's error is the one reported.
    std::optional<std::string> problem = "no address";
    for (const addrinfo* a = found; a && problem; a = a->ai_next)
        problem = connectOne(a, deadline);
    ::freeaddrinfo(found);
    result.latencyMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started).count();
    if (problem)
        result.error = "Could not connect to " + where + ": " + *problem + ".";
    result.ok = !problem;
    return result;
}

} // namespace pindrel::engine
