#pragma once
// A connection's health as the list draws it, derived from the engine's last check of it.

#include "design/theme/StatusRole.h"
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

/// What the health cell of a row shows.
struct HealthLook {
    QString title;
    StatusRole role = StatusRole::neutral;
    /// Empty for none.
    QString symbol;
    /// The text beside the pill ("12 ms · 3m ago", "never reached"); empty for none.
    QString detail;
    /// The pill's hover text (the failure reason); empty for none.
    QString help;
    /// The detail is a remark in the caption style rather than a figure.
    bool detailIsRemark = false;

    static HealthLook of(const ConnectionHealth& health);
};

} // namespace pindrel
