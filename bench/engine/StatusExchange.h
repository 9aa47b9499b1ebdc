#pragma once
// One exchange the way a minimal client does it: connect, write, read to end of stream into a buffer that is
// kept (never zero-filled per read). Every engine bench asks its peers through this one.

#include "client/core/RawRequest.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace pindrel::bench {

/// The whole reply to `request` on the socket at `path`, as read; empty when the connection failed.
inline std::string exchange(const std::string& path, const std::string& request)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        thread_local std::vector<char> buffer(1 << 20);
        for (ssize_t n; (n = ::recv(fd, buffer.data(), buffer.size(), 0)) > 0;)
            reply.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply;
}

inline const std::string& statusRequest()
{
    static const std::string request = RawRequest{"GET", "/v1/status", std::nullopt}.encoded();
    return request;
}

/// The reply to GET /v1/status, or empty on failure or a status other than 200.
inline std::string exchange(const std::string& path)
{
    std::string reply = exchange(path, statusRequest());
    return reply.rfind("HTTP/1.1 200", 0) == 0 ? reply : std::string();
}

} // namespace pindrel::bench
