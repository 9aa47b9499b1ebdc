/*
 * Starts the runs that schedules ask for and records on each schedule what came of it. A sweep
 * first collects the ids of the due schedules, then for each one moves the due time past now,
 * applies the missed-run rule and starts the run. Starting can change the state's lists, so
 * entries are looked up again by id instead of being held across a start. A start that throws a
 * standard exception becomes a skipped outcome with its reason, and the sweep goes on.
 */
#include "engine/schedules/Sweep.h"

#include "engine/Engine.h"
#include "engine/routing/Reply.h"
#include "engine/runs/StartRuns.h"
#include "engine/schedules/NextDue.h"
#include "engine/state/Clock.h"
#include "engine/state/RunQueries.h"

namespace pindrel::engine {
namespace {

// Drops the runs that are no longer running; a schedule without a list stays without one.
void forgetSettledRuns(const EngineState& state, DaemonSchedule& s)
{
    if (s.activeRuns)
        std::erase_if(*s.activeRuns, [&](const ScheduleActiveRun& r) { return !runRunning(state, r.runID, r.kind); });
}

/// Starts the action; the run's id, or throws `ApiFailure` saying why it could not start.
std::string startAction(Engine& engine, EngineState& state, const ScheduleEntry& entry)
{
    const DaemonSchedule& s = entry.record;
    const SavedPlan* plan = nullptr;
    // The project must match too: a plan with the same id in another project counts as gone.
    for (const auto& p : state.plans)
        if (p.record.id == s.planID && p.project == entry.project)
            plan = &p.record;
    if (!plan)
        throw ApiFailure(404, "plan_not_found", "The schedule's plan no longer exists.");
    if (s.action != "compare")
        throw ApiFailure(400, "bad_request", "The action \"" + s.action + "\" is not one this engine runs.");
    ComparisonStart start;
    // rangeRows stays absent, so the comparison uses the engine's default.
    start.scheduleID = s.id;
    start.autoApply = s.autoApply;
    start.maxPlannedRows = s.maxPlannedRows;
    return startComparison(engine, state, entry.project, *plan, start);
}

SweepOutcome fire(Engine& engine, EngineState& state, ScheduleEntry& entry)
{
    SweepOutcome outcome;
    outcome.scheduleID = entry.record.id;
    outcome.name = entry.record.name;
    std::string runID;
    // A refusal, such as the plan already being compared, arrives as an ApiFailure whose text is
    // recorded unchanged; other exceptions get a prefix.
    try {
        runID = startAction(engine, state, entry);
    } catch (const ApiFailure& failure) {
        outcome.skipped = failure.what();
    } catch (const std::exception& e) {
        outcome.skipped = std::string("The run could not start: ") + e.what();
    }
    // The start may have grown the state's lists: find the schedule again.
    DaemonSchedule* s = nullptr;
    for (const auto& e : state.schedules)
        if (e.record.id == outcome.scheduleID)
            s = &state.schedules.touch(e).record;
    if (!s)
        return outcome;
    const Timestamp at = engine.clock().now();
    // Settled runs leave before the new one is added, and they leave also when the start was
    // refused.
    forgetSettledRuns(state, *s);
    if (outcome.skipped) {
        s->lastSkippedAt = at;
        s->lastSkippedReason = outcome.skipped;
    } else {
        outcome.runID = runID;
        s->lastFiredAt = at;
        s->lastRunID = runID;
        if (!s->activeRuns)
            s->activeRuns.emplace();
        s->activeRuns->push_back(ScheduleActiveRun{runID, "compare"});
    }
    outcome.nextDueAt = s->nextDueAt;
    return outcome;
}

std::string missedWords(std::int64_t missed)
{
    return missed == 1 ? "1 missed run" : std::to_string(missed) + " missed runs";
}

} // namespace

SweepOutcome runScheduleNow(Engine& engine, EngineState& state, ScheduleEntry& schedule)
{
    return fire(engine, state, schedule);
}

SweepReport sweepDueSchedules(Engine& engine, EngineState& state, const std::string& trigger,
                              const std::function<bool(const ScheduleEntry&)>& include)
{
    SweepReport report;
    report.trigger = trigger;
    // One reading of the clock serves both the selection and the walk, so they agree on what is
    // due.
    const Timestamp at = engine.clock().now();
    std::vector<std::string> due;
    for (const auto& e : state.schedules)
        // A cadence that cannot be used is never walked: its arithmetic could overflow.
        if (e.record.enabled && e.record.nextDueAt <= at && !cadenceProblem(e.record) && (!include || include(e)))
            due.push_back(e.record.id);
    for (const std::string& id : due) {
        ScheduleEntry* entry = nullptr;
        for (const auto& e : state.schedules)
            if (e.record.id == id)
                entry = &state.schedules.touch(e);
        if (!entry)
            continue;
        const DuePassed walked = duePassed(entry->record, at);
        // If three due times passed and the latest was 30 seconds ago, that one is on time and 2
        // were missed. If the latest was an hour ago, all 3 were missed.
        const bool onTime = walked.latest && at - *walked.latest <= kOnTime;
        const std::int64_t missed = walked.passed - (onTime ? 1 : 0);
        // Moved before the start, so a refused start is not tried again for the same due time, and
        // fire reports the new one.
        entry->record.nextDueAt = walked.next;
        SweepOutcome outcome;
        if (entry->record.onMissed == "skip" && !onTime) {
            outcome.scheduleID = entry->record.id;
            outcome.name = entry->record.name;
            outcome.skipped = "Skipped " + missedWords(missed) + "; the schedule waits for its next due time.";
            outcome.nextDueAt = walked.next;
            entry->record.lastSkippedAt = at;
            entry->record.lastSkippedReason = outcome.skipped;
        } else {
            outcome = fire(engine, state, *entry);
        }
        outcome.missed = missed;
        report.fired += outcome.runID.has_value();
        report.outcomes.push_back(outcome);
    }
    // Counts outcomes, so a schedule that disappeared during the sweep is left out.
    report.due = static_cast<std::int64_t>(report.outcomes.size());
    return report;
}

DaemonSchedule presentedSchedule(const EngineState& state, const ScheduleEntry& schedule)
{
    // Works on a copy, so answering a request does not change the stored list.
    DaemonSchedule s = schedule.record;
    forgetSettledRuns(state, s);
    if (!s.activeRuns)
        s.activeRuns.emplace();
    return s;
}

} // namespace pindrel::engine
