#pragma once
// A real TCP connect to a server's host and port, with a short time-out: the stand-in's whole test
// of whether a server is there.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace pindrel::engine {

struct ProbeResult {
    bool ok = false;
    std::int64_t latencyMillis = 0;
    /// Why the connect failed.
    std::optional<std::string> error;
};

ProbeResult probeServer(const std::string& host, std::int64_t port,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

} // namespace pindrel::engine
