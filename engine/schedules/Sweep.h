#pragma once
// Running schedules: one at once, or every one that has come due, with the missed-run policy. The
// caller holds the store's lock.

#include "engine/state/EngineState.h"

#include <functional>
#include <string>

namespace pindrel::engine {

class Engine;

/// A due time this recent counts as on time; older ones were missed (the computer slept or the engine
/// was not running).
inline constexpr std::chrono::seconds kOnTime{60};

/// Starts the schedule's action now, also when it is paused; the outcome names the run, or says why none
/// started. The schedule's due time is left as it is.
SweepOutcome runScheduleNow(Engine& engine, EngineState& state, ScheduleEntry& schedule);

/// Every enabled schedule that has come due by now and that `include` accepts: with "once", one run
/// however many due times passed; with "skip", a run only for a due time that is on time. Each one's
/// next due time moves past now.
SweepReport sweepDueSchedules(Engine& engine, EngineState& state, const std::string& trigger,
                              const std::function<bool(const ScheduleEntry&)>& include = {});

/// The schedule as answered: its active runs are those it started that are still running.
DaemonSchedule presentedSchedule(const EngineState& state, const ScheduleEntry& schedule);

} // namespace pindrel::engine
