#pragma once
// The control socket's server: one request per connection and the connection closed after every
// reply. Several reading threads share the listening socket; each watches the connections it accepted
// (reading requests, writing long replies, cutting a client at its deadline) and answers the few quick
// routes itself, while a fixed pool of workers answers the other complete requests. Slow or silent
// clients cost a descriptor and a few bytes, never a worker.

#include "engine/routing/Router.h"
#include "engine/server/ControlSocket.h"
#include "engine/server/RequestParser.h"
#include "engine/server/WaitingClients.h"
#include "engine/state/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

template <class Item>
class WorkerPool;

struct ServerLimits {
    /// Connections open at once; at the limit the client that has waited longest without finishing
    /// its request is cut to make room.
    std::size_t maxConnections = 256;
    /// Bytes of request bodies held at once, over every connection; a request beyond it is answered 503.
    std::size_t maxBodyBytesHeld = 32 * 1024 * 1024;
    /// Threads answering requests.
    unsigned workers = 16;
    /// Threads reading requests and answering quick routes; 0: one for each core the engine may use.
    unsigned readers = 0;
    /// How long a client has to send its request; and how long a reply may wait with the client taking
    /// none of it: every part the client takes gives it this long again.
    std::chrono::milliseconds deadline{10'000};
    /// How long replies being written may still drain once the server stops.
    std::chrono::milliseconds drainOnStop{1'000};
    RequestLimits request;
};

class Server {
public:
    /// With a stepped `clock`, deadlines pass only as it is advanced; otherwise they follow the monotonic clock.
    Server(const Router& router, std::string socketPath, ServerLimits limits = {}, const Clock* clock = nullptr);
    /// Stops serving and waits until `run` has returned (it may run on another thread).
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Takes the socket; the reason it cannot (another engine answers, the folder is not ours, ...).
    std::optional<std::string> open();
    /// Serves until `stop` or `ShutdownSignal`, then removes the socket, answers requests not yet
    /// started with 503, lets the workers finish, drains replies briefly and closes every connection.
    void run();
    /// Ends `run` promptly; safe from any thread.
    void stop();

private:
    using ConnectionPtr = std::unique_ptr<Connection>;
    using Workers = WorkerPool<ConnectionPtr>;
    struct Reader;

    /// One reading thread's loop, until the server stops.
    void serve(Reader& reader, Workers& workers);
    /// Accepts a few clients from the shared listening socket and starts on their requests.
    void acceptSome(Reader& reader, Workers& workers);
    void readFrom(Connection& connection);
    /// Moves the connection on as far as it goes now; false once it has left the reading thread
    /// (closed, or handed to a worker).
    bool advance(Reader& reader, ConnectionPtr& connection, Workers& workers);
    /// Watches the connection for what it waits on next, in its reading thread's poller.
    void watch(Reader& reader, Connection& connection);
    /// Closes a client another thread cut to make room: the 408 goes out with what the socket takes.
    void cutNow(ConnectionPtr& connection);
    /// Dispatches the connection's request and sets its reply; false when there is none to send.
    bool prepareReply(Connection& connection);
    void answer(ConnectionPtr connection);
    /// Answers a quick route's request on the reading thread and starts writing its reply; false when
    /// the request is for a worker.
    bool answeredHere(Connection& connection);
    void handBack(ConnectionPtr connection);
    void wake(Reader& reader);
    /// The time deadlines are set and judged on.
    ServerClock::time_point now() const;
    bool reserveBody(std::size_t bytes);
    /// Writes what replies still can until `drainOnStop` has passed, then closes every connection.
    void drain(std::vector<ConnectionPtr> open);

    const Router& router_;
    ControlSocket socket_;
    const ServerLimits limits_;
    const Clock* clock_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> open_{0};
    std::atomic<std::size_t> bodyBytesHeld_{0};
    WaitingClients waiting_;
    std::vector<std::unique_ptr<Reader>> readers_;

    std::mutex runningMutex_;
    std::condition_variable runEnded_;
    bool running_ = false;
};

} // namespace pindrel::engine
