#include "engine/server/Server.h"

#include "engine/server/ShutdownSignal.h"
#include "engine/server/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <poll.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace pindrel::engine {

/// One reading thread: its poller, its wake-up descriptor and the connections it accepted that are
/// not with a worker.
struct Server::Reader {
    explicit Reader(unsigned i)
        : index(i), wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), pollFd(::epoll_create1(EPOLL_CLOEXEC))
    {
    }
    ~Reader()
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
        if (pollFd >= 0)
            ::close(pollFd);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    const unsigned index;
    const int wakeFd;
    const int pollFd;
    std::vector<ConnectionPtr> open; // the reading thread's own

    // Connections whose reply did not fit at once, handed back by workers for this thread to write.
    std::mutex handedBackMutex;
    std::vector<ConnectionPtr> handedBack;
};

namespace {

Reply busyReply()
{
    return errorReply(503, "busy", "The engine is receiving too much at once; try again in a moment.", true);
}

Reply stoppingReply() { return errorReply(503, "stopping", "The engine is stopping.", true); }

Reply lateReply() { return errorReply(408, "timeout", "The request did not arrive in time."); }

int millisecondsUntil(ServerClock::time_point deadline, ServerClock::time_point now)
{
    if (deadline <= now)
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
}

/// The cores this process may run on (an affinity mask narrows them).
unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// What a poller event is about, besides connections.
char listenTag;
char wakeTag;
char signalTag;

/// Clients taken from the listening socket in a row before the thread looks at its other connections.
constexpr int kAcceptsInARow = 8;

} // namespace

Server::Server(const Router& router, std::string socketPath, ServerLimits limits, const Clock* clock)
    : router_(router), socket_(std::move(socketPath)), limits_(limits), clock_(clock)
{
    const unsigned readers = limits_.readers != 0 ? limits_.readers : usableCores();
    for (unsigned i = 0; i < readers; ++i)
        readers_.push_back(std::make_unique<Reader>(i));
}

Server::~Server()
{
    stop();
    std::unique_lock lock(runningMutex_);
    runEnded_.wait(lock, [this] { return !running_; });
}

std::optional<std::string> Server::open()
{
    for (const auto& r : readers_)
        if (r->wakeFd < 0 || r->pollFd < 0)
            return "the engine could not create its wake-up descriptors";
    return socket_.open();
}

void Server::stop()
{
    stopping_ = true;
    for (const auto& r : readers_)
        wake(*r);
}

ServerClock::time_point Server::now() const
{
    if (clock_ && clock_->stepped())
        return ServerClock::time_point(std::chrono::duration_cast<ServerClock::duration>(clock_->now().time_since_epoch()));
    return ServerClock::now();
}

void Server::wake(Reader& reader)
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(reader.wakeFd, &one, sizeof one);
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

void Server::acceptSome(Reader& reader, Workers& workers)
{
    for (int i = 0; i < kAcceptsInARow; ++i) {
        ConnectionPtr c;
        Connection* cut = nullptr;
        bool refused = false;
        {
            std::lock_guard lock(waiting_.mutex());
            const int fd = ::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                return;
            if (!ControlSocket::peerIsOurUser(fd)) {
                ::close(fd); // only our own user may talk to the engine
                continue;
            }
            c = std::make_unique<Connection>(fd, reader.index, open_, bodyBytesHeld_, now() + limits_.deadline);
            if (open_ - waiting_.cutOpenLocked() > limits_.maxConnections) {
                // Full: cut the client that has waited longest without finishing its request.
                cut = waiting_.cutOldestLocked();
                refused = cut == nullptr;
            }
            if (!refused)
                waiting_.pushLocked(*c);
            if (cut)
                wake(*readers_[cut->reader]); // its own thread sends the 408 and closes it
        }
        if (refused) {
            c->setReply(busyReply(), now());
            c->writeSome();
            continue;
        }
        // The request often arrives with the connection: read it now rather than after another poll.
        c->ready = true;
        if (advance(reader, c, workers))
            reader.open.push_back(std::move(c));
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
                           now() + limits_.deadline);
            }
            return;
        }
        c.received.append(buffer, static_cast<std::size_t>(n));
        if (c.expected != 0 && c.received.size() < c.expected)
            continue;

        RequestParse parsed = parseRequest(c.received, limits_.request);
        const auto writeDeadline = now() + limits_.deadline;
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
        connection.setReply(reply, now() + limits_.deadline);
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
    Reader& reader = *readers_[connection->reader];
    {
        std::lock_guard lock(reader.handedBackMutex);
        reader.handedBack.push_back(std::move(connection));
    }
    wake(reader);
}

void Server::cutNow(ConnectionPtr& connection)
{
    connection->setReply(lateReply(), now());
    connection->writeSome();
    waiting_.closeCut(std::move(connection));
}

bool Server::advance(Reader& reader, ConnectionPtr& c, Workers& workers)
{
    const bool ready = std::exchange(c->ready, false);
    if (c->phase == Connection::Phase::reading) {
        if (c->cut) {
            cutNow(c); // another thread gave its place away
            return false;
        }
        if (ready)
            readFrom(*c);
        if (c->phase != Connection::Phase::reading && c->queued && waiting_.leave(*c)) {
            cutNow(c);
            return false;
        }
    }
    if (c->phase == Connection::Phase::answering) {
        if (!answeredHere(*c)) {
            workers.submit(std::move(c));
            return false;
        }
        if (!c->replyPending())
            return false; // answered whole: the connection closes
    } else if (c->phase == Connection::Phase::writing) {
        const std::size_t sentBefore = c->sent;
        if (c->outgoing.empty() || c->writeSome())
            return false; // done: the connection closes
        // The reader is taking its reply: it has the whole deadline again from here.
        if (c->sent != sentBefore)
            c->deadline = now() + limits_.deadline;
    }
    const auto at = now();
    if (at >= c->deadline) {
        if (c->phase != Connection::Phase::reading)
            return false; // a reader that never takes its reply is cut
        if (c->queued && waiting_.leave(*c)) {
            cutNow(c);
            return false;
        }
        c->setReply(lateReply(), at + limits_.deadline);
        if (c->writeSome())
            return false;
    }
    watch(reader, *c);
    return true;
}

void Server::watch(Reader& reader, Connection& c)
{
    const std::uint32_t wanted = c.phase == Connection::Phase::reading ? EPOLLIN : EPOLLOUT;
    if (c.watchedFor == wanted)
        return;
    // One-shot: once it fires the descriptor is quiet until watched again, so a connection handed to a
    // worker never wakes this thread.
    epoll_event event{};
    event.events = wanted | EPOLLONESHOT;
    event.data.ptr = &c;
    if (::epoll_ctl(reader.pollFd, c.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &event) == 0) {
        c.registered = true;
        c.watchedFor = wanted;
    } // else only its deadline ends it
}

void Server::serve(Reader& reader, Workers& workers)
{
    auto add = [&](int fd, std::uint32_t events, void* tag) {
        epoll_event event{};
        event.events = events;
        event.data.ptr = tag;
        ::epoll_ctl(reader.pollFd, EPOLL_CTL_ADD, fd, &event);
    };
    // Each new client wakes one idle reading thread, not every one.
    add(socket_.fd(), EPOLLIN | EPOLLEXCLUSIVE, &listenTag);
    add(reader.wakeFd, EPOLLIN, &wakeTag);
    if (ShutdownSignal::fd() >= 0)
        add(ShutdownSignal::fd(), EPOLLIN, &signalTag);

    std::array<epoll_event, 64> events;
    std::vector<ConnectionPtr> kept;
    while (!stopping_) {
        if (ShutdownSignal::triggered()) {
            stop();
            break;
        }
        auto nearest = ServerClock::time_point::max();
        for (const ConnectionPtr& c : reader.open)
            nearest = std::min(nearest, c->deadline);
        const int timeout = nearest == ServerClock::time_point::max() ? -1 : millisecondsUntil(nearest, now());
        const int n = ::epoll_wait(reader.pollFd, events.data(), static_cast<int>(events.size()), timeout);
        bool clientsWaiting = false;
        for (int i = 0; i < n; ++i) {
            void* tag = events[static_cast<std::size_t>(i)].data.ptr;
            if (tag == &listenTag) {
                clientsWaiting = true;
            } else if (tag == &wakeTag) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto r = ::read(reader.wakeFd, &count, sizeof count);
            } else if (tag != &signalTag) {
                auto* c = static_cast<Connection*>(tag);
                c->ready = true;
                c->watchedFor = 0;
            }
        }
        // Replies that did not fit at once are written on in this pass, and watched before the next wait.
        {
            std::lock_guard lock(reader.handedBackMutex);
            for (ConnectionPtr& c : reader.handedBack)
                reader.open.push_back(std::move(c));
            reader.handedBack.clear();
        }
        // Reads what has arrived on open connections before taking new ones.
        for (ConnectionPtr& c : reader.open)
            if (advance(reader, c, workers))
                kept.push_back(std::move(c));
        std::swap(reader.open, kept);
        kept.clear(); // closes the connections that are done
        if (clientsWaiting && !stopping_)
            acceptSome(reader, workers);
    }
}

void Server::run()
{
    {
        std::lock_guard lock(runningMutex_);
        running_ = true;
    }
    std::vector<ConnectionPtr> left;
    {
        Workers workers(limits_.workers, [this](ConnectionPtr c) { answer(std::move(c)); });
        std::vector<std::thread> threads;
        try {
            for (std::size_t i = 1; i < readers_.size(); ++i)
                threads.emplace_back([this, &workers, i] { serve(*readers_[i], workers); });
        } catch (const std::system_error&) {
            // fewer reading threads: the others share the listening socket all the same
        }
        serve(*readers_[0], workers);
        for (std::thread& thread : threads)
            thread.join();
        stopping_ = true;
        // Requests not yet whole are answered as the queued ones are: the engine is stopping.
        const auto drainUntil = ServerClock::now() + limits_.drainOnStop;
        // So are clients still in the listening queue: with several reading threads, one may not have
        // taken its share of them before the others stopped.
        for (;;) {
            const int fd = ::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                break;
            if (!ControlSocket::peerIsOurUser(fd)) {
                ::close(fd);
                continue;
            }
            auto c = std::make_unique<Connection>(fd, 0, open_, bodyBytesHeld_, drainUntil);
            c->setReply(stoppingReply(), drainUntil);
            left.push_back(std::move(c));
        }
        socket_.close();
        for (const auto& r : readers_) {
            for (ConnectionPtr& c : r->open) {
                if (c->phase == Connection::Phase::reading)
                    c->setReply(stoppingReply(), drainUntil);
                left.push_back(std::move(c));
            }
            r->open.clear();
        }
    } // the workers finish what they hold and are joined

    for (const auto& r : readers_) {
        std::lock_guard lock(r->handedBackMutex);
        for (ConnectionPtr& c : r->handedBack)
            left.push_back(std::move(c));
        r->handedBack.clear();
    }
    drain(std::move(left));

    std::lock_guard lock(runningMutex_);
    running_ = false;
    runEnded_.notify_all();
}

void Server::drain(std::vector<ConnectionPtr> open)
{
    // Real time, whatever clock the deadlines follow: the process is ending.
    const auto until = ServerClock::now() + limits_.drainOnStop;
    std::vector<pollfd> fds;
    while (!open.empty() && ServerClock::now() < until) {
        fds.clear();
        for (const ConnectionPtr& c : open)
            fds.push_back({c->fd, POLLOUT, 0});
        if (::poll(fds.data(), fds.size(), millisecondsUntil(until, ServerClock::now())) < 0 && errno != EINTR)
            break;
        std::vector<ConnectionPtr> kept;
        for (ConnectionPtr& c : open)
            if (!c->outgoing.empty() && !c->writeSome())
                kept.push_back(std::move(c));
        open = std::move(kept);
    }
}

} // namespace pindrel::engine
