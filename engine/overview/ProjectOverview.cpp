/*
 * Computes one project's dashboard from a read-only engine state. The state's lists mix all
 * projects, so each section filters by project before it counts or collects. Runs and streams of
 * every family become activity lines in one shared list, which is sorted and cut only after the
 * last family has been added. Counts of running work, comparison results and plan scores are
 * worked out separately and put into the same snapshot. Pointers taken into the state are used
 * only during the call.
 */
#include "engine/overview/ProjectOverview.h"

#include "engine/overview/PlanHealth.h"
#include "engine/schedules/Sweep.h"
#include "engine/state/RunQueries.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <map>

namespace pindrel::engine {
namespace {

// Reads as the end of an activity title, after the plan's name. Only these two states need
// rewording; any other state goes in unchanged.
std::string runWords(const std::string& state)
{
    if (state == runs::state::cancelled)
        return "was stopped";
    if (state == runs::state::orphaned)
        return "was left unfinished";
    return state;
}

// An orphaned run ranks with a failed one. Every state not named here, including one still
// running, is plain information.
std::string levelOf(const std::string& state)
{
    if (state == runs::state::failed || state == runs::state::orphaned)
        return "error";
    if (state == runs::state::cancelled)
        return "warn";
    return "info";
}

/// One line per run of a snapshot, comparison or reconciliation family.
template <class E>
void addRunLines(std::vector<OverviewActivity>& lines, const std::vector<E>& list, const std::string& project,
                 const std::string& kind, const std::string& title)
{
    for (const auto& e : list) {
        if (e.project != project)
            continue;
        const auto& r = e.record;
        // The best known time of the run: its end, else its last heartbeat, else its start. A run
        // with none of the three has no place in a list ordered by time and is skipped.
        const auto at = r.completedAt ? r.completedAt : r.heartbeatAt ? r.heartbeatAt : r.startedAt;
        if (!at)
            continue;
        OverviewActivity line;
        line.runID = r.runID;
        line.kind = kind;
        line.title = title + " of " + (r.planName.empty() ? r.name : r.planName) + " " + runWords(r.state);
        line.detail = r.reason;
        line.level = levelOf(r.state);
        line.at = *at;
        lines.push_back(line);
    }
}

void addStreamLines(std::vector<OverviewActivity>& lines, const EngineState& state, const std::string& project)
{
    for (const auto& e : state.streams) {
        const CDCStream& s = e.record;
        // Same fallback as for runs, with the last cycle in place of an end time.
        const auto at = s.lastCycleAt ? s.lastCycleAt : s.heartbeatAt ? s.heartbeatAt : s.startedAt;
        if (e.project != project || !at)
            continue;
        OverviewActivity line;
        // A stream without a run ID is identified by its plan's ID instead, so this field can hold
        // either.
        line.runID = s.runID.value_or(s.planID);
        line.kind = "cdc";
        const bool running = streamRunning(s);
        line.title = "Change capture of " + s.planName +
                     (running ? " is following" : s.state == "error" ? " stopped with an error" : " stopped");
        line.detail = s.lastError;
        // An error state wins over the rest. Repeated failures warn only while the stream runs,
        // but schema alerts warn even when it is stopped: 3 failures in a row give "warn" on a
        // running stream and "info" on a stopped one without alerts.
        line.level = s.state == "error" ? "error"
                     : (running && s.consecutiveFailures > 0) || s.schemaAlerts > 0 ? "warn"
                                                                                      : "info";
        line.at = *at;
        lines.push_back(line);
    }
}

RunTally activeRuns(const EngineState& state, const std::string& epoch, const std::string& project)
{
    RunTally tally;
    std::map<std::string, std::int64_t> byKind;
    // The running test is passed in because streams are judged by streamRunning and the other
    // families by their state string.
    auto count = [&](const auto& list, const std::string& kind, auto running) {
        for (const auto& e : list)
            if (e.project == project && running(e.record)) {
                byKind[kind] += 1;
                tally.total += 1;
                // Adds 1 only for an entry this process owns, so live never exceeds total: 3
                // running entries, one of them owned by another epoch, give total 3 and live 2.
                tally.live += e.owner == epoch;
            }
    };
    auto isRunning = [](const auto& r) { return runs::isRunning(r.state); };
    count(state.snapshots, "snapshot", isRunning);
    count(state.comparisons, "compare", isRunning);
    count(state.reconciliations, "repair", isRunning);
    count(state.streams, "cdc", [](const CDCStream& s) { return streamRunning(s); });
    // Walks a fixed list rather than the map, so kinds come out in this order and not
    // alphabetically; kinds with nothing running are left out.
    for (const char* kind : {"snapshot", "compare", "repair", "cdc"})
        if (byKind[kind] > 0)
            tally.byKind.push_back(RunKind{kind, byKind[kind]});
    return tally;
}

/// The latest succeeded comparison of each plan of the project.
SyncHealth syncHealth(const EngineState& state, const std::string& project)
{
    SyncHealth health;
    for (const auto& p : state.plans) {
        if (p.project != project)
            continue;
        health.plansTotal += 1;
        const Comparison* latest = nullptr;
        // Only a succeeded comparison with an end time qualifies, which is why the end time can be
        // dereferenced below. On equal times the earlier entry in the list stays.
        for (const auto& e : state.comparisons)
            if (e.project == project && e.record.planID == p.record.id && e.record.state == runs::state::succeeded &&
                e.record.completedAt && (!latest || *e.record.completedAt > *latest->completedAt))
                latest = &e.record;
        if (!latest)
            continue;
        health.measured = true;
        health.plansMeasured += 1;
        // Tables are counted only where their own comparison succeeded, while the missing and
        // extra rows below are added for the whole run.
        if (latest->tables)
            for (const auto& t : *latest->tables)
                if (t.state == runs::tableState::succeeded) {
                    health.tables += 1;
                    (t.inSync ? health.identical : health.differing) += 1;
                }
        health.sourceOnly += latest->missing;
        health.targetOnly += latest->extra;
        // Keeps the oldest among the plans' latest comparisons, so the summary is dated by its
        // stalest part: plans last compared on Monday and Thursday give Monday.
        if (!health.oldest || *latest->completedAt < *health.oldest)
            health.oldest = latest->completedAt;
    }
    return health;
}

} // namespace

OverviewSnapshot projectOverview(const EngineState& state, const std::string& epoch, const std::string& project,
                                 Timestamp now)
{
    OverviewSnapshot o;
    // "Recently" is this week: the last seven days.
    const Timestamp weekAgo = now - std::chrono::days(7);
    for (const auto& c : state.connections) {
        if (c.project != project)
            continue;
        o.connections.total += 1;
        // A connection without a creation time counts in the total only.
        o.connections.addedRecently += c.createdAt && *c.createdAt >= weekAgo;
    }

    std::vector<PlanHealthScore> plans;
    for (const auto& p : state.plans) {
        if (p.project != project)
            continue;
        // Counts pairs that are both selected and paired. A plan without a mapping gives 0 and is
        // not counted in tables.plans, yet it still gets a health score below.
        std::int64_t tables = 0;
        if (p.record.mapping)
            for (const auto& pair : p.record.mapping->pairs)
                tables += pair.selected && pair.isPaired();
        o.tables.total += tables;
        o.tables.plans += tables > 0;
        plans.push_back(planHealth(state, project, p.record, now));
    }
    o.planHealth = projectHealth(plans);

    o.activeRuns = activeRuns(state, epoch, project);

    std::vector<const ScheduleEntry*> upcoming;
    for (const auto& e : state.schedules) {
        if (e.project != project)
            continue;
        o.schedules.total += 1;
        if (e.record.enabled) {
            o.schedules.enabled += 1;
            upcoming.push_back(&e);
        }
    }
    // Stable, so schedules due at the same moment keep the state's order and the first of them is
    // the one shown as next.
    std::stable_sort(upcoming.begin(), upcoming.end(), [](const ScheduleEntry* a, const ScheduleEntry* b) {
        return a->record.nextDueAt < b->record.nextDueAt;
    });
    // Stays unset when the project has no enabled schedule; otherwise it is the same schedule as
    // the first upcoming line.
    if (!upcoming.empty())
        o.schedules.next = presentedSchedule(state, *upcoming.front());
    for (std::size_t i = 0; i < upcoming.size() && i < kUpcomingLines; ++i)
        o.upcoming.push_back(presentedSchedule(state, *upcoming[i]));

    addRunLines(o.recent, state.snapshots.items(), project, "snapshot", "Snapshot");
    addRunLines(o.recent, state.comparisons.items(), project, "compare", "Comparison");
    addRunLines(o.recent, state.reconciliations.items(), project, "repair", "Reconciliation");
    addStreamLines(o.recent, state, project);
    // Newest first. Lines with equal times keep the order in which the families were added above.
    std::stable_sort(o.recent.begin(), o.recent.end(),
                     [](const OverviewActivity& a, const OverviewActivity& b) { return a.at > b.at; });
    // Cutting after the sort keeps the newest lines across all families; cutting earlier could
    // drop a recent stream line in favour of an old snapshot.
    if (o.recent.size() > kRecentLines)
        o.recent.resize(kRecentLines);

    o.health = syncHealth(state, project);
    return o;
}

} // namespace pindrel::engine
