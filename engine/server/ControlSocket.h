#pragma once
// The engine's listening socket: one engine per path (a lock beside it), an owner-only folder and
// socket, and peers of our own user only.

#include <optional>
#include <string>

namespace pindrel::engine {

class ControlSocket {
public:
    explicit ControlSocket(std::string path);
    ~ControlSocket();
    ControlSocket(const ControlSocket&) = delete;
    ControlSocket& operator=(const ControlSocket&) = delete;

    /// Takes the socket; the reason it cannot (another engine answers, the folder is not ours, ...).
    std::optional<std::string> open();
    /// The non-blocking listening descriptor, -1 before `open` and after `close`.
    int fd() const { return listenFd_; }
    /// Stops listening and removes the socket; new clients find no engine from here on.
    void close();

    const std::string& path() const { return path_; }
    /// Whether the peer of an accepted connection runs as our own user.
    static bool peerIsOurUser(int fd);

private:
    std::string path_;
    int listenFd_ = -1;
    int lockFd_ = -1;
};

} // namespace pindrel::engine
