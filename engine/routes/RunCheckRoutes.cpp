/*
 * Tells work this engine process is really doing from work that is only recorded as running. Both
 * routes compare an entry's owner with the engine's current epoch: on a match the work is live,
 * otherwise it belongs to another process. The reconcile route settles the second kind inside one
 * store write, while the activity route lists the first kind inside a store read. Snapshots,
 * comparisons and reconciliations share one template for this, and streams are handled apart
 * because their record is shaped differently.
 */
#include "engine/Engine.h"
#include "engine/routes/Routes.h"
#include "engine/runs/LeftRunning.h"
#include "engine/state/Clock.h"
#include "engine/state/RunQueries.h"

#include "records/activity/EngineActivity.h"
#include "records/runcheck/RunCheck.h"
#include "records/runs/RunState.h"

namespace pindrel::engine {
namespace {

// A missing time counts as 0 seconds rather than as an error; a time 90 seconds before `at` gives
// 90.0.
double secondsSince(const std::optional<Timestamp>& t, Timestamp at)
{
    return t ? std::chrono::duration<double>(at - *t).count() : 0.0;
}

/// The live runs of one family; `phase` is both the line's phase and the state of the table at work.
template <class E, class Rows>
void addRunLines(std::vector<EngineActivity>& lines, const std::vector<E>& list, const std::string& epoch,
                 Timestamp at, const std::string& kind, const std::string& phase, Rows rows)
{
    for (const auto& e : list) {
        const auto& r = e.record;
        // A running state alone is not enough: a run left by another process still says it is
        // running until it is settled, and it must not show up as work in progress.
        if (!runs::isRunning(r.state) || e.owner != epoch)
            continue;
        EngineActivity a;
        a.runID = r.runID;
        a.kind = kind;
        a.phase = phase;
        // The first table whose state equals the phase is named. When none matches, as between two
        // tables, the line keeps its default table name.
        if (r.tables)
            for (const auto& t : *r.tables)
                if (t.state == phase) {
                    a.table = t.sourceTable;
                    break;
                }
        // Each family counts its rows in a different field, so the caller passes in how to read
        // it.
        a.rows = rows(r);
        a.stillSeconds = secondsSince(r.heartbeatAt, at);
        a.elapsedSeconds = secondsSince(r.startedAt, at);
        lines.push_back(a);
    }
}

} // namespace

void addRunCheckRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    // Runs recorded as running by a process that is gone settle as "orphaned"; streams stop with an error.
    // The engine takes over what an engine before it left running as it starts; this settles any run the same way.
    r.add("POST", "/v1/reconcile", [&engine, &store, &clock](const RouteContext& c) {
        // The trigger is only echoed in the report and does not change what gets settled.
        const std::string trigger = c.query("trigger").value_or("");
        return store.write([&](EngineState& state) {
            ReconcileReport report;
            report.trigger = trigger;
            // A generic lambda, because the three lists hold different entry types. The callback
            // returns true only for an entry it has altered.
            auto check = [&](auto& list) {
                list.changeEach([&](auto& e) {
                    if (!runs::isRunning(e.record.state))
                        return false;
                    // Counted before the owner is tested, so checked equals live plus orphaned:
                    // three running runs of which one is ours give 3, 1 and 2.
                    report.checked += 1;
                    if (e.owner == engine.epoch()) {
                        report.live += 1;
                        return false;
                    }
                    settleCutShort(e.record, clock.now());
                    report.orphaned += 1;
                    return true;
                });
            };
            check(state.snapshots);
            check(state.comparisons);
            check(state.reconciliations);
            // A stream has no "orphaned" state: it stops with an error and starts again from its position.
            state.streams.changeEach([&](StreamEntry& e) {
                if (!streamRunning(e.record))
                    return false;
                report.checked += 1;
                if (e.owner == engine.epoch()) {
                    report.live += 1;
                    return false;
                }
                // The message is stored on the record first because the event added below reuses
                // the same text.
                e.record.state = "error";
                e.record.lastError = "The engine that followed it stopped. Start it again to go on from " +
                                     e.record.position() + ".";
                clearWork(e.record);
                e.extra.addEvent(clock.now(), "error", "orphaned", *e.record.lastError);
                report.orphaned += 1;
                return true;
            });
            return Reply::json(report.toJson());
        });
    });

    r.add("GET", "/v1/activity", [&engine, &store, &clock](const RouteContext&) {
        return store.read([&](const EngineState& state) {
            std::vector<EngineActivity> lines;
            // Read once, so that the ages on all lines are measured from the same moment.
            const Timestamp at = clock.now();
            addRunLines(lines, state.snapshots.items(), engine.epoch(), at, "snapshot", "copying",
                        [](const SnapshotRun& run) { return run.rowsCopied; });
            addRunLines(lines, state.comparisons.items(), engine.epoch(), at, "compare", "comparing",
                        [](const Comparison& run) { return run.sourceRows; });
            addRunLines(lines, state.reconciliations.items(), engine.epoch(), at, "repair", "reconciling",
                        [](const Reconciliation& run) { return run.changes; });
            for (const auto& e : state.streams) {
                const CDCStream& s = e.record;
                if (!streamRunning(s) || e.owner != engine.epoch())
                    continue;
                EngineActivity a;
                // A stream without a run id is listed under its plan's id, so the line can still
                // be traced to something.
                a.runID = s.runID.value_or(s.planID);
                a.kind = "cdc";
                a.phase = s.currentPhase.value_or("following");
                a.table = s.currentTable.value_or("");
                a.rows = s.rowsApplied;
                a.stillSeconds = secondsSince(s.heartbeatAt, at);
                a.elapsedSeconds = secondsSince(s.startedAt, at);
                lines.push_back(a);
            }
            json::Json body = json::Json::object();
            json::put(body, "working", lines);
            return Reply::json(body);
        });
    });
}

} // namespace pindrel::engine
