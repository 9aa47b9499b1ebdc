#include "engine/Engine.h"
#include "engine/schedules/NextDue.h"
#include "engine/schedules/Sweep.h"
#include "engine/sim/Simulations.h"
#include "engine/state/Clock.h"

#include <chrono>

namespace pindrel::engine {

// A schedule fires by itself once one of its due times passes while this process runs; due times that
// all passed before it started wait for the next due time or a sweep (on wake, at login, or by hand).
bool fireDueSchedules(Engine& engine, EngineState& state)
{
    const Timestamp at = engine.clock().now();
    bool anyDue = false;
    for (const auto& e : state.schedules)
        anyDue = anyDue || (e.record.enabled && e.record.nextDueAt <= at);
    if (!anyDue)
        return false;
    const Timestamp started = engine.startedAt();
    // Due times that wait for a sweep stay due and change nothing here.
    return sweepDueSchedules(engine, state, "timer", [&](const ScheduleEntry& e) {
        if (e.record.nextDueAt >= started)
            return true;
        if (e.record.cadence == "interval") {
            const DuePassed walked = duePassed(e.record, at);
            return walked.latest && *walked.latest >= started;
        }
        // The first wall-clock due time since the start, without walking every one missed before it.
        return nextDue(e.record, started - std::chrono::microseconds(1)) <= at;
    }).due > 0;
}

} // namespace pindrel::engine
