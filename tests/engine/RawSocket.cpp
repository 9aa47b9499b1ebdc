/*
 * Speaks to a Unix stream socket with plain system calls, so that a test decides which bytes go
 * out and when reading starts or stops. The constructor connects, and a descriptor of -1 marks a
 * failed connection. Reads wait in poll under a time limit, and note when the peer has closed.
 * exchangeRaw strings these steps together for a single request.
 */
#include "tests/engine/RawSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace pindrel::test {

RawSocket::RawSocket(const std::string& path)
{
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed address then supplies the
    // closing null.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawSocket::~RawSocket()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RawSocket::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // The kernel may take only part of the bytes, so the loop drops what was sent and goes on.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the test process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void RawSocket::finishSending() { ::shutdown(fd_, SHUT_WR); }

std::string RawSocket::readToEnd(std::chrono::milliseconds limit)
{
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    while (fd_ >= 0) {
        // Worked out anew each turn, so the limit covers the whole reply and not each piece of it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd pfd{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;
            break;
        }
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    return reply;
}

std::string RawSocket::receiveSome(std::size_t upTo, std::chrono::milliseconds limit)
{
    std::string bytes(upTo, '\0');
    pollfd pfd{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&pfd, 1, static_cast<int>(limit.count())) <= 0)
        return {};
    const ssize_t n = ::recv(fd_, bytes.data(), bytes.size(), 0);
    if (n <= 0) {
        closed_ = true;
        return {};
    }
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

std::size_t RawSocket::sendBufferBytes() const
{
    int bytes = 0;
    socklen_t length = sizeof bytes;
    ::getsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, &length);
    return static_cast<std::size_t>(bytes);
}

bool RawSocket::awaitHangUp(std::chrono::milliseconds limit)
{
    // POLLRDHUP has to be asked for, while poll reports POLLHUP unasked. Waiting data does not
    // wake this poll, as POLLIN is not requested.
    pollfd pfd{fd_, POLLRDHUP, 0};
    return fd_ >= 0 && ::poll(&pfd, 1, static_cast<int>(limit.count())) > 0 && (pfd.revents & (POLLRDHUP | POLLHUP));
}

std::string exchangeRaw(const std::string& path, std::string_view bytes)
{
    RawSocket socket(path);
    if (!socket.connected())
        return "connect failed";
    socket.send(bytes);
    socket.finishSending();
    return socket.readToEnd();
}

// A reply shorter than 12 bytes comes back whole, an empty one as empty.
std::string statusOf(const std::string& reply) { return reply.substr(0, 12); }

} // namespace pindrel::test
