#pragma once
// When a schedule is due: its cadence read as wall-clock time in the schedule's own time zone.

#include "records/schedules/Schedule.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel::engine {

/// Shortest interval a schedule may have.
inline constexpr std::int64_t kMinimumIntervalSeconds = 60;

/// Why the schedule's cadence cannot be used (unknown cadence, a value out of range, an unknown time
/// zone), or nothing when it can.
std::optional<std::string> cadenceProblem(const DaemonSchedule& schedule);

/// The first due instant strictly after `after`. For an interval that is `after` plus the interval; for
/// the wall-clock cadences, a time that does not exist on a day (the clocks jump over it) runs at the
/// instant the jump ends, and a time that happens twice runs at its first occurrence only.
/// The cadence must be usable (see `cadenceProblem`).
Timestamp nextDue(const DaemonSchedule& schedule, Timestamp after);

struct DuePassed {
    /// Due instants from the schedule's `nextDueAt` up to and including `now`.
    std::int64_t passed = 0;
    /// The latest of them, when any passed.
    std::optional<Timestamp> latest;
    /// The first due instant after `now`.
    Timestamp next;
};

/// Walks the schedule's due instants from its `nextDueAt` to `now`.
DuePassed duePassed(const DaemonSchedule& schedule, Timestamp now);

} // namespace pindrel::engine
