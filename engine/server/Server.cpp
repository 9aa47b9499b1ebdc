#include "engine/server/Server.h"

#include "engine/server/ShutdownSignal.h"
#include "engine/server/WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pindrel::engine {

using Clock = std::chrono::steady_clock;

/// One client: the bytes of its request as they arrive, then the reply as it leaves. Closing it (its
/// destruction) gives back its place and the body bytes it held.
struct Connection {
    enum class Phase { reading, answering, writing };

    Connection(int descriptor, std::atomic<std::size_t>& open, std::atomic<std::size_t>& bodyBytesHeld,
               Clock::time_point deadline)
        : fd(descriptor), openedAt(Clock::now()), deadline(deadline), open_(open), bodyBytesHeld_(bodyBytesHeld)
    {
        ++open_;
    }
    ~Connection()
    {
        releaseBody();
        ::close(fd); // the only reference (no child holds it): the peer sees the end at once
        --open_;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void holdBody(std::size_t bytes) { bodyReserved += bytes; }
    void releaseBody()
    {
        bodyBytesHeld_ -= bodyReserved;
        bodyReserved = 0;
    }
    void setReply(const Reply& reply, Clock::time_point writeDeadline)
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

    const int fd;
    const Clock::time_point openedAt;
    Clock::time_point deadline;
    Phase phase = Phase::reading;
    std::string received;
    /// The size of the whole request once its head has arrived.
    std::size_t expected = 0;
    std::size_t bodyReserved = 0;
    HttpRequest request;
    std::string outgoing;
    std::size_t sent = 0;

private:
    std::atomic<std::size_t>& open_;
    std::atomic<std::size_t>& bodyBytesHeld_;
};

namespace {

Reply busyReply()
{
    return errorReply(503, "busy", "The engine is receiving too much at once; try again in a moment.", true);
}

Reply stoppingReply() { return errorReply(503, "stopping", "The engine is stopping.", true); }

Reply lateReply() { return errorReply(408, "timeout", "The request did not arrive in time."); }

int millisecondsUntil(Clock::time_point deadline, Clock::time_point now)
{
    if (deadline <= now)
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
}

} // namespace

Server::Server(const Router& router, std::string socketPath, ServerLimits limits)
    : router_(router), socket_(std::move(socketPath)), limits_(limits),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

Server::~Server()
{
    stop();
    std::unique_lock lock(runningMutex_);
    runEnded_.wait(lock, [this] { return !running_; });
    lock.unlock();
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

std::optional<std::string> Server::open()
{
    if (wakeFd_ < 0)
        return "the engine could not create its wake-up descriptor";
    return socket_.open();
}

void Server::stop()
{
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

bool Server::reserveBody(std::size_t bytes)
{
    std::size_t held = bodyBytesHeld_.load();
    do {
        if (held + bytes > limits_.maxBodyBytesHeld)
            return false;
    } while (!bodyBytesHeld_.compare_exchange_weak(held, held + bytes));
    return true;
}

void Server::acceptAll(std::vector<ConnectionPtr>& open)
{
    for (;;) {
        const int fd = ::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!ControlSocket::peerIsOurUser(fd)) {
            ::close(fd); // only our own user may talk to the engine
            continue;
        }
        const auto now = Clock::now();
        auto connection = std::make_unique<Connection>(fd, open_, bodyBytesHeld_, now + limits_.deadline);
        if (open_ > limits_.maxConnections) {
            // Full: cut the client that has waited longest without finishing its request.
            auto oldest = open.end();
            for (auto it = open.begin(); it != open.end(); ++it)
                if ((*it)->phase == Connection::Phase::reading
                    && (oldest == open.end() || (*it)->openedAt < (*oldest)->openedAt))
                    oldest = it;
            if (oldest != open.end()) {
                (*oldest)->setReply(lateReply(), now);
                (*oldest)->writeSome();
                open.erase(oldest);
            } else {
                connection->setReply(busyReply(), now);
                connection->writeSome();
                continue;
            }
        }
        // The request often arrives with the connection: read it now rather than after another poll.
        readFrom(*connection);
        open.push_back(std::move(connection));
    }
}

void Server::readFrom(Connection& c)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            // The peer closed before a whole request arrived; a truncated request gets its answer anyway.
            if (c.received.empty()) {
                c.phase = Connection::Phase::writing; // nothing to answer: close
                c.outgoing.clear();
            } else {
                c.setReply(errorReply(400, "bad_request", "The request ended before it was complete."),
                           Clock::now() + limits_.deadline);
            }
            return;
        }
        c.received.append(buffer, static_cast<std::size_t>(n));
        if (c.expected != 0 && c.received.size() < c.expected)
            continue;

        RequestParse parsed = parseRequest(c.received, limits_.request);
        const auto writeDeadline = Clock::now() + limits_.deadline;
        switch (parsed.status) {
        case RequestParse::Status::incomplete:
            if (parsed.expectedBytes != 0 && c.expected == 0) {
                if (!reserveBody(parsed.expectedBytes)) {
                    c.setReply(busyReply(), writeDeadline);
                    return;
                }
                c.holdBody(parsed.expectedBytes);
                c.expected = parsed.expectedBytes;
                c.received.reserve(c.expected);
            }
            continue;
        case RequestParse::Status::complete:
            if (c.expected == 0) {
                if (!reserveBody(parsed.request.body.size())) {
                    c.setReply(busyReply(), writeDeadline);
                    return;
                }
                c.holdBody(parsed.request.body.size());
            }
            c.request = std::move(parsed.request);
            std::string().swap(c.received);
            c.phase = Connection::Phase::answering;
            return;
        case RequestParse::Status::bad:
            c.setReply(errorReply(400, "bad_request", parsed.problem), writeDeadline);
            return;
        case RequestParse::Status::tooLarge:
            c.setReply(errorReply(413, "too_large", parsed.problem), writeDeadline);
            return;
        }
    }
}

bool Server::prepareReply(Connection& connection)
{
    try {
        const Reply reply = stopping_ ? stoppingReply() : router_.dispatch(connection.request);
        connection.request = {};
        connection.releaseBody();
        connection.setReply(reply, Clock::now() + limits_.deadline);
        return true;
    } catch (...) {
        return false; // no memory for the reply: the connection closes without one
    }
}

void Server::answer(ConnectionPtr connection)
{
    if (prepareReply(*connection) && !connection->writeSome())
        handBack(std::move(connection));
}

bool Server::answeredHere(Connection& connection)
{
    // A hand-over to a worker costs more than a quick route itself: wake-ups and a thread switch.
    if (stopping_ || !router_.isQuick(connection.request))
        return false;
    if (prepareReply(connection))
        connection.writeSome();
    else
        connection.outgoing.clear(); // closes without a reply, as a worker would
    return true;
}

void Server::handBack(ConnectionPtr connection)
{
    {
        std::lock_guard lock(handedBackMutex_);
        handedBack_.push_back(std::move(connection));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

void Server::run()
{
    {
        std::lock_guard lock(runningMutex_);
        running_ = true;
    }
    std::vector<ConnectionPtr> open;
    auto takeHandedBack = [&] {
        std::lock_guard lock(handedBackMutex_);
        for (ConnectionPtr& c : handedBack_)
            open.push_back(std::move(c));
        handedBack_.clear();
    };
    // Polls the open connections once: reads, writes and deadlines; returns the requests now complete.
    std::vector<pollfd> fds;
    auto pollOnce = [&](std::vector<pollfd> head, Clock::time_point until) {
        fds = std::move(head);
        const std::size_t first = fds.size();
        auto nearest = until;
        for (const ConnectionPtr& c : open) {
            fds.push_back({c->fd, static_cast<short>(c->phase == Connection::Phase::reading ? POLLIN : POLLOUT), 0});
            nearest = std::min(nearest, c->deadline);
        }
        const auto now = Clock::now();
        const int timeout = nearest == Clock::time_point::max() ? -1 : millisecondsUntil(nearest, now);
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            fds.assign(fds.size(), pollfd{-1, 0, 0});
        std::vector<ConnectionPtr> complete;
        std::vector<ConnectionPtr> kept;
        kept.reserve(open.size());
        for (std::size_t i = 0; i < open.size(); ++i) {
            ConnectionPtr& c = open[i];
            const short events = fds[first + i].revents;
            if (c->phase == Connection::Phase::reading && events != 0)
                readFrom(*c);
            if (c->phase == Connection::Phase::answering) {
                complete.push_back(std::move(c));
                continue;
            }
            if (c->phase == Connection::Phase::writing && (c->outgoing.empty() || c->writeSome()))
                continue; // done: the connection closes
            if (Clock::now() >= c->deadline) {
                if (c->phase != Connection::Phase::reading)
                    continue; // a reader that never takes its reply is cut
                c->setReply(lateReply(), Clock::now() + limits_.deadline);
                if (c->writeSome())
                    continue;
            }
            kept.push_back(std::move(c));
        }
        open = std::move(kept);
        return complete;
    };

    {
        WorkerPool<ConnectionPtr> workers(limits_.workers, [this](ConnectionPtr c) { answer(std::move(c)); });
        while (!stopping_) {
            if (ShutdownSignal::triggered())
                break;
            takeHandedBack();
            std::vector<pollfd> head = {{socket_.fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            if (ShutdownSignal::fd() >= 0)
                head.push_back({ShutdownSignal::fd(), POLLIN, 0});
            for (ConnectionPtr& c : pollOnce(std::move(head), Clock::time_point::max())) {
                if (!answeredHere(*c))
                    workers.submit(std::move(c));
                else if (!c->outgoing.empty() && c->sent < c->outgoing.size())
                    open.push_back(std::move(c)); // the rest of the reply goes out as the socket takes it
            }
            if (fds[1].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto n = ::read(wakeFd_, &count, sizeof count);
            }
            if (fds[0].revents & POLLIN) {
                acceptAll(open);
                for (auto it = open.begin(); it != open.end();) {
                    if ((*it)->phase != Connection::Phase::answering) {
                        ++it;
                        continue;
                    }
                    if (!answeredHere(**it))
                        workers.submit(std::move(*it));
                    else if (!(*it)->outgoing.empty() && (*it)->sent < (*it)->outgoing.size()) {
                        ++it;
                        continue;
                    }
                    it = open.erase(it);
                }
            }
        }
        stopping_ = true;
        socket_.close();
        // Requests not yet whole are answered as the queued ones are: the engine is stopping.
        const auto drainUntil = Clock::now() + limits_.drainOnStop;
        for (ConnectionPtr& c : open)
            if (c->phase == Connection::Phase::reading)
                c->setReply(stoppingReply(), drainUntil);
    } // the workers finish what they hold and are joined

    const auto drainUntil = Clock::now() + limits_.drainOnStop;
    takeHandedBack();
    for (ConnectionPtr& c : open)
        c->deadline = std::min(c->deadline, drainUntil);
    while (!open.empty() && Clock::now() < drainUntil)
        pollOnce({}, drainUntil);
    open.clear();

    std::lock_guard lock(runningMutex_);
    running_ = false;
    runEnded_.notify_all();
}

} // namespace pindrel::engine
