#pragma once

#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"

#include <chrono>
#include <stop_token>
#include <string>

namespace pindrel {

/// One HTTP exchange over the engine's Unix socket per call: connect, write, read until the engine
/// closes, parse. No state between calls.
class SocketTransport {
public:
    SocketTransport(std::string path, std::chrono::duration<double> timeout)
        : path_(std::move(path)), timeout_(timeout) {}

    const std::string& path() const { return path_; }
    std::chrono::duration<double> timeout() const { return timeout_; }

    /// Throws `DaemonException` for every failure of the exchange (never for a status code). A stop
    /// request ends the call promptly with `unreachable` and closes the socket.
    RawResponse send(const RawRequest& request, std::stop_token stop = {}) const;

private:
    std::string path_;
    std::chrono::duration<double> timeout_;
};

} // namespace pindrel
