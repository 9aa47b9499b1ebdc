/*
 * Plays both ends of a one-request-per-connection exchange over a Unix socket. The constructor
 * listens in a fresh temporary directory, forks a child that stays in serve(), and runs one
 * bareExchange() against it before returning. The reply is sent exactly as given, so callers build
 * the HTTP framing with httpReply(). Closing the connection marks the end of a reply, and
 * bareExchange() reads until then.
 */
#include "BenchServer.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace pindrel::bench {
namespace {

sockaddr_un addressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// The child's whole life: no allocation, no threads.
[[noreturn]] void serve(int listenFd, const std::string& reply)
{
    char buf[4096];
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Requests in these benchmarks have no body: read up to the blank line.
        std::size_t have = 0;
        for (;;) {
            const ssize_t n = ::recv(fd, buf + have, sizeof buf - have, 0);
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
            // The whole buffer is searched each time, so a blank line split between two reads is
            // still found. A full buffer also ends the request, as there is no room to read more.
            if (std::string_view(buf, have).find("\r\n\r\n") != std::string_view::npos || have == sizeof buf)
                break;
        }
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // A send may take only part of the reply, hence the loop; MSG_NOSIGNAL keeps a client
            // that hung up early from killing the child with SIGPIPE.
            const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
}

} // namespace

BenchServer::BenchServer(std::string reply)
{
    char dirTemplate[] = "/tmp/pindrel-bench-XXXXXX";
    dir_ = ::mkdtemp(dirTemplate);
    path_ = dir_ + "/engine.sock";
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path_);
    if (::bind(listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd, 128) != 0)
        throw std::runtime_error("cannot listen");
    // The socket already listens here, so a client can connect before the child first calls
    // accept; the connection waits in the backlog.
    child_ = ::fork();
    if (child_ < 0)
        throw std::runtime_error("cannot start the server process");
    if (child_ == 0)
        serve(listenFd, reply);
    ::close(listenFd);
    // The first answer faults in the child's copy of the reply: keep it out of the measured rounds.
    BareBuffer warmUp;
    bareExchange(path_, "GET / HTTP/1.1\r\n\r\n", warmUp);
}

BenchServer::~BenchServer()
{
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
}

std::string httpReply(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

BareBuffer::~BareBuffer() { std::free(data); }

std::size_t bareExchange(const std::string& path, const std::string& request, BareBuffer& into)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        std::abort();
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    constexpr std::size_t kPiece = 1 << 20;
    into.size = 0;
    for (;;) {
        // Keeps room for a full piece before each read. An empty buffer grows to 1,048,576 bytes;
        // after a first read of 200,000 only 848,576 are left, so it doubles to 2,097,152. A
        // reused buffer keeps its capacity, as only the size is reset.
        if (into.capacity - into.size < kPiece) {
            into.capacity = std::max(into.capacity * 2, into.size + kPiece);
            into.data = static_cast<char*>(std::realloc(into.data, into.capacity));
            if (!into.data)
                std::abort();
        }
        const ssize_t n = ::recv(fd, into.data + into.size, kPiece, 0);
        if (n <= 0)
            break;
        into.size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return into.size;
}

} // namespace pindrel::bench
