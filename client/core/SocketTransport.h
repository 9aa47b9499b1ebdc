#pragma once

#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>

namespace pindrel {

/// One HTTP exchange over the engine's Unix socket per call: connect, write, read until the engine
/// closes, parse. No state between calls.
class SocketTransport {
public:
    /// Far above any real reply; a larger one ends the exchange instead of taking all memory.
    static constexpr std::size_t kMaxReplyBytes = std::size_t{1} << 30;

    SocketTransport(std::string path, std::chrono::duration<double> timeout,
                    std::size_t maxReplyBytes = kMaxReplyBytes)
        : path_(std::move(path)), timeout_(timeout), maxReplyBytes_(maxReplyBytes) {}

    const std::string& path() const { return path_; }
    std::chrono::duration<double> timeout() const { return timeout_; }
    std::size_t maxReplyBytes() const { return maxReplyBytes_; }

    /// Throws `DaemonException` for every failure of the exchange (never for a status code). A stop
    /// request ends the call promptly with `unreachable` and closes the socket; a reply longer than
    /// `maxReplyBytes` ends it with `malformedResponse`.
    RawResponse send(const RawRequest& request, std::stop_token stop = {}) const;

private:
    std::string path_;
    std::chrono::duration<double> timeout_;
    std::size_t maxReplyBytes_;
};

} // namespace pindrel
