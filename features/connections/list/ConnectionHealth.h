#pragma once
// A connection's health, derived from the engine's last check of it.

#include "records/connections/DaemonConnection.h"

#include <QString>

#include <cstdint>
#include <string>

namespace pindrel {

struct ConnectionHealth {
    enum class Kind { reachable, stale, unreachable, unchecked };

    /// A successful check up to this many seconds old counts as current.
    static constexpr std::int64_t freshness = 900;

    Kind kind = Kind::unchecked;
    /// Round trip of the last successful check (reachable and stale).
    std::int64_t latencyMillis = 0;
    /// Seconds since the check (all but unchecked).
    double age = 0;
    /// Why the last check failed (unreachable).
    std::string reason;

    bool operator==(const ConnectionHealth&) const = default;

    /// Judged only on the age the engine reported with the list.
    static ConnectionHealth of(const DaemonConnection& connection);
};

} // namespace pindrel
