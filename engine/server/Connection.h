#pragma once
// One client of the server: the bytes of its request as they arrive, then the reply as it leaves.
// Closing it (its destruction) gives back its place and the body bytes it held.

#include "engine/routing/Router.h"
#include "engine/server/RequestParser.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

namespace pindrel::engine {

using ServerClock = std::chrono::steady_clock;

class WaitingClients;

struct Connection {
    enum class Phase { reading, answering, writing };

    Connection(int descriptor, unsigned readerIndex, std::atomic<std::size_t>& open,
               std::atomic<std::size_t>& bodyBytesHeld, ServerClock::time_point deadline)
        : fd(descriptor), reader(readerIndex), deadline(deadline), open_(open), bodyBytesHeld_(bodyBytesHeld)
    {
        ++open_;
    }
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void holdBody(std::size_t bytes) { bodyReserved += bytes; }
    void releaseBody()
    {
        bodyBytesHeld_ -= bodyReserved;
        bodyReserved = 0;
    }
    void setReply(const Reply& reply, ServerClock::time_point writeDeadline)
    {
        outgoing = encodeReply(reply);
        sent = 0;
        phase = Phase::writing;
        deadline = writeDeadline;
        std::string().swap(received);
    }
    /// Writes what the socket takes now; true once the reply is gone or the peer is.
    bool writeSome()
    {
        while (sent < outgoing.size()) {
            const ssize_t n = ::send(fd, outgoing.data() + sent, outgoing.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return !(n < 0 && errno == EAGAIN);
        }
        return true;
    }
    bool replyPending() const { return phase == Phase::writing && sent < outgoing.size(); }

    const int fd;
    /// The reading thread that accepted it, and takes it back when a worker's reply did not fit at once.
    const unsigned reader;
    ServerClock::time_point deadline;
    Phase phase = Phase::reading;
    std::string received;
    /// The size of the whole request once its head has arrived.
    std::size_t expected = 0;
    std::size_t bodyReserved = 0;
    HttpRequest request;
    std::string outgoing;
    std::size_t sent = 0;

    // Kept by its reading thread only: what its poller watches for (0: nothing) and whether the
    // descriptor is registered there at all.
    std::uint32_t watchedFor = 0;
    bool registered = false;
    bool ready = false;

    // The queue of clients still sending their request, oldest first (see WaitingClients). `queued` is
    // the reading thread's own note that it put the connection there and has not taken it out.
    WaitingClients* waiting = nullptr;
    bool queued = false;
    Connection* older = nullptr;
    Connection* newer = nullptr;
    bool linked = false;
    /// Set when another thread cut this client to make room; its reading thread then sends the 408.
    std::atomic<bool> cut{false};

private:
    std::atomic<std::size_t>& open_;
    std::atomic<std::size_t>& bodyBytesHeld_;
};

} // namespace pindrel::engine
