#pragma once
// The control socket: one instance per socket path, owner-only folder and socket, peers of our own
// user only, one request per connection and the connection closed after every reply.

#include "engine/routing/Router.h"
#include "engine/server/HttpRequest.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace pindrel::engine {

class Server {
public:
    static constexpr int kMaxConnections = 64;
    static constexpr std::chrono::seconds kConnectionTimeout{10};

    Server(const Router& router, std::string socketPath);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Takes the socket; the reason it cannot (another engine answers, the folder is not ours, ...).
    std::optional<std::string> open();
    /// Serves until `ShutdownSignal` is triggered, then waits briefly for connections in flight and
    /// removes the socket.
    void run();

private:
    void serveConnection(int fd);

    const Router& router_;
    std::string socketPath_;
    int listenFd_ = -1;
    int lockFd_ = -1;
    std::mutex mutex_;
    std::condition_variable idle_;
    int active_ = 0;
};

} // namespace pindrel::engine
