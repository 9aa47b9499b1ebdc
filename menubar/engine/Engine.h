#pragma once
// Reads the engine into one snapshot and carries the two engine controls that go through the engine
// itself. Every call blocks on the engine: run it off the GUI thread.

#include "client/core/DaemonClient.h"
#include "client/supervisor/StopMark.h"
#include "menubar/engine/EngineSnapshot.h"

#include <optional>
#include <stop_token>
#include <string>

namespace pindrel::menubar {

class Engine {
public:
    explicit Engine(DaemonClient client) : client_(std::move(client)) {}

    const DaemonClient& client() const { return client_; }

    /// Status, then activity, then the next schedule, one after another; a failed status gives the
    /// unreachable snapshot at once, the two later requests only lose their part when they fail.
    EngineSnapshot read(std::stop_token stop = {}) const;

    /// The user's stop, left for every program to honour. None unless the engine refused, in which case
    /// its own message.
    std::optional<std::string> stop(const StopMark& mark, std::stop_token stop = {}) const;
    std::optional<std::string> restart(std::stop_token stop = {}) const;

private:
    DaemonClient client_;
};

} // namespace pindrel::menubar
