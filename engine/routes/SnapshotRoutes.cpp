/*
 * Checks, starts, lists, stops, resumes, names and deletes the snapshot runs of saved plans.
 * Preflight reads the plan and both catalogues and changes nothing, while a start turns the plan's
 * selected table pairs into a new run, optionally carrying over progress from an earlier one. A
 * run counts as live only if its state is running and its owner is the current engine epoch;
 * starting and deleting refuse on that basis. An ended run can go on in two ways: as a new run
 * that takes over its progress, or in place under its own id.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/catalogue/Mapper.h"
#include "engine/runs/SnapshotStart.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"
#include "engine/routing/ListBody.h"

#include "records/runs/RunState.h"
#include "records/snapshots/SnapshotPreflight.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

struct FollowBody {
    bool allowDeletes;
    bool disableFKChecks;
    static FollowBody fromJson(const json::Object& o)
    {
        return {o.req<bool>("allow_deletes"), o.req<bool>("disable_fk_checks")};
    }
};

// The two follow settings are either both set or both empty, as they come from one optional object
// in the body; empty means no following was asked for.
struct StartBody {
    bool clearTargets;
    std::optional<std::string> resumeRunID;
    std::optional<bool> followAllowDeletes;
    std::optional<bool> followDisableFKChecks;
    static StartBody fromJson(const json::Object& o)
    {
        StartBody b{o.req<bool>("clear_targets"), o.opt<std::string>("resume_run_id"), std::nullopt, std::nullopt};
        if (auto f = o.opt<FollowBody>("follow_after")) {
            b.followAllowDeletes = f->allowDeletes;
            b.followDisableFKChecks = f->disableFKChecks;
        }
        return b;
    }
};

/// The earlier run of the plan that a new start picks up from; 409 when it cannot be resumed.
const SnapshotEntry& resumableRunOf(EngineState& state, const std::string& planID, const std::string& runID,
                                    const std::string& epoch)
{
    const SnapshotEntry& e = requireSnapshot(state, runID);
    const std::string& s = e.record.state;
    const bool stopped = s == runs::state::cancelled || s == runs::state::failed || s == runs::state::orphaned;
    // Three things must hold: the run belongs to this plan, it has stopped, and, if this engine
    // process owns it, it was cancelled. So a failed run of an earlier process can be resumed, but
    // a failed run of this one gives 409.
    if (e.record.planID != planID || !stopped || (e.owner == epoch && s != runs::state::cancelled))
        conflict("not_resumable", "The run " + runID + " cannot be resumed by this plan.");
    return e;
}

/// A resumed copy keeps what the earlier run copied: finished tables stay finished, the others go on
/// from their row count without emptying the target again.
void carryProgress(const SnapshotRun& earlier, SnapshotRun& run)
{
    // Without table lists on both sides there is nothing to match, and the new run starts from
    // zero.
    if (!earlier.tables || !run.tables)
        return;
    for (auto& table : *run.tables)
        for (const auto& before : *earlier.tables) {
            // Both names must match: a source table now mapped to a different target starts over,
            // because its rows went elsewhere.
            if (before.sourceTable != table.sourceTable || before.targetTable != table.targetTable)
                continue;
            // Capped at the new estimate so that progress cannot pass 100 percent: 1200 rows
            // copied against an estimate of 1000 count as 1000.
            const std::int64_t copied = std::min(before.rowsCopied, table.rowsEstimated);
            // A table that was never really begun keeps its fresh start, including its mark as
            // cleared. One that finished with 0 rows is not caught here and stays finished.
            if (copied <= 0 && before.state != runs::tableState::succeeded)
                break;
            // The new run was set up as if each table were emptied first; that mark must go, since
            // the rows already copied are still counted on.
            table.cleared.reset();
            // A finished table takes the new estimate instead of its old count: 900 rows copied
            // against an estimate of 1000 show as 1000, so the table reads as full.
            table.rowsCopied = before.state == runs::tableState::succeeded ? table.rowsEstimated : copied;
            table.chunks = before.chunks;
            // The run's totals have to grow along with the table's, or the overall progress would
            // disagree with the sum of its tables.
            run.rowsCopied += table.rowsCopied;
            if (before.state == runs::tableState::succeeded) {
                table.state = runs::tableState::succeeded;
                run.tablesDone += 1;
            }
            break;
        }
}


/// The plan's tables checked against both servers' catalogues; nothing is copied.
SnapshotPreflight planPreflight(const EngineState& state, const std::string& planID)
{
    const SavedPlan& plan = requirePlan(state, planID).record;
    const DaemonConnection& source = requireConnection(state, plan.sourceConnectionID).record;
    const DaemonConnection& target = requireConnection(state, plan.targetConnectionID).record;
    const auto sourceTables = Catalogue(source).tables(plan.sourceDatabase);
    const auto targetTables = Catalogue(target).tables(plan.targetDatabase);

    SnapshotPreflight p;
    p.planID = plan.id;
    p.planName = plan.name;
    p.sourceDatabase = plan.sourceDatabase;
    p.targetDatabase = plan.targetDatabase;
    p.sourceUser = source.username;
    p.targetUser = target.username;
    // The saved mapping is checked again against the tables as they are now. A plan without a
    // mapping gives no pairs, and so ends up not runnable.
    const Mapping mapping = checkMapping(plan.mapping.value_or(Mapping{}), sourceTables, targetTables);
    for (const auto& pair : mapping.pairs) {
        if (!pair.selected || !pair.isPaired())
            continue;
        SnapshotPreflightTable t;
        t.sourceTable = pair.sourceTable;
        t.targetTable = pair.targetTable;
        t.columns = pair.includedColumnCount();
        for (const auto& col : pair.columns)
            if (col.included && col.key)
                t.keyColumns.push_back(col.sourceColumn);
        // Only key columns that are included in the copy count. A table whose key is left out is
        // reported as not resumable.
        t.resumable = !t.keyColumns.empty();
        const DiscoveredTable* s = findTable(sourceTables, pair.sourceTable);
        const DiscoveredTable* d = findTable(targetTables, pair.targetTable);
        // The catalogue's current estimate is preferred; the one saved with the pair is used only
        // if the source table is no longer found.
        t.rowEstimate = s ? s->rowEstimate : pair.rowEstimate;
        t.targetHasRows = d && d->rowEstimate > 0;
        t.destructive = t.targetHasRows;
        // The first warning of error severity becomes the reason for blocking; milder warnings do
        // not block.
        if (pair.warnings)
            for (const auto& w : *pair.warnings)
                if (w.severity == WarningSeverity::error && !t.blocked)
                    t.blocked = w.message;
        // Blocked tables stay out of the row total and the other counts. With two runnable tables
        // of 100 and 50 rows and a blocked one of 900, the estimate is 150.
        if (t.blocked) {
            p.tablesBlocked += 1;
        } else {
            p.tablesRunnable += 1;
            p.rowsEstimated += t.rowEstimate;
            p.tablesDestructive += t.destructive ? 1 : 0;
            p.tablesNotResumable += t.resumable ? 0 : 1;
        }
        p.tables.push_back(std::move(t));
    }
    // A single blocked table holds back the whole plan, and so does having no table to copy.
    p.runnable = p.tablesRunnable > 0 && p.tablesBlocked == 0;
    const SourceLog log = sourceLog(source);
    p.binlogFile = log.file;
    p.binlogFormat = log.format;
    // A problem with the source's log rules out following changes afterwards, but does not affect
    // whether the copy itself is runnable.
    if (log.problem)
        p.followProblems.push_back(*log.problem);
    p.followable = p.followProblems.empty();
    return p;
}

} // namespace

void addSnapshotRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("POST", "/v1/plans/{}/snapshot/preflight", [&store, &clock](const RouteContext& c) {
        c.project();
        return store.read([&](const EngineState& state) { return Reply::json(planPreflight(state, c.param(0)).toJson()); });
    });

    r.add("POST", "/v1/plans/{}/snapshot", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<StartBody>();
        return store.write([&](EngineState& state) {
            // A copy, so the values stay steady while the state is changed further down.
            const SavedPlan plan = requirePlan(state, c.param(0)).record;
            // Allows one live run per plan. A run still marked as running by another process does
            // not block a new start.
            for (const auto& e : state.snapshots)
                if (e.record.planID == plan.id && runs::isRunning(e.record.state) && e.owner == engine.epoch())
                    conflict("snapshot_running", "A snapshot of this plan is already running.");
            const SnapshotEntry* earlier = nullptr;
            // An empty id is treated like a missing one: the run starts afresh.
            if (b.resumeRunID && !b.resumeRunID->empty())
                earlier = &resumableRunOf(state, plan.id, *b.resumeRunID, engine.epoch());
            const SourceLog log = sourceLog(requireConnection(state, plan.sourceConnectionID).record);
            SnapshotStart start;
            start.project = project;
            start.planID = plan.id;
            start.planName = plan.name;
            start.sourceConnectionID = plan.sourceConnectionID;
            start.sourceDatabase = plan.sourceDatabase;
            start.targetConnectionID = plan.targetConnectionID;
            start.targetDatabase = plan.targetDatabase;
            start.mode = b.clearTargets ? "replace" : "append";
            start.binlogFile = log.file;
            start.followProblem = log.problem;
            start.followAllowDeletes = b.followAllowDeletes;
            start.followDisableFKChecks = b.followDisableFKChecks;
            // Unselected or unpaired tables are left out, as in the preflight. "truncated" marks a
            // table as cleared only when the targets are to be emptied.
            if (plan.mapping)
                for (const auto& pair : plan.mapping->pairs)
                    if (pair.selected && pair.isPaired())
                        start.tables.push_back(SnapshotTableStart{
                            pair.sourceTable, pair.targetTable, pair.rowEstimate,
                            b.clearTargets ? std::optional<std::string>("truncated") : std::nullopt});
            // Copied before the new run is added, because growing the list may move its entries
            // and leave `earlier` pointing nowhere. After this line the pointer is only tested for
            // null.
            const SnapshotRun previous = earlier ? earlier->record : SnapshotRun{};
            const StartedSnapshot started = startSnapshotRun(engine, state, start);
            // Relies on the new run being the last entry in the list, so nothing may be added
            // between the start and this step.
            if (earlier)
                carryProgress(previous, state.snapshots.back().record);
            return Reply::json(started.toJson());
        });
    });

    r.add("GET", "/v1/snapshots", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            ListBody body("runs");
            for (const auto& e : state.snapshots)
                if (e.project == project)
                    body.add(presented(e, engine.epoch()).toJson());
            return std::move(body).reply();
        });
    });

    r.add("GET", "/v1/snapshots/{}", [&engine, &store, &clock](const RouteContext& c) {
        return store.read([&](const EngineState& state) {
            return Reply::json(presented(requireSnapshot(state, c.param(0)), engine.epoch()).toJson());
        });
    });

    r.add("POST", "/v1/snapshots/{}/cancel", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            SnapshotRun& run = requireSnapshot(state, c.param(0)).record;
            // Cancelling a run that has already ended changes nothing and still succeeds, so a
            // repeated request does no harm and the first completion time is kept. Row counts are
            // not touched, which lets a later start pick them up.
            if (runs::isRunning(run.state)) {
                run.state = runs::state::cancelled;
                run.completedAt = clock.now();
                run.reason = "Stopped by the user.";
            }
            return Reply::noContent();
        });
    });

    r.add("POST", "/v1/snapshots/{}/resume", [&engine, &store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            SnapshotEntry& e = requireSnapshot(state, c.param(0));
            const bool live = e.owner == engine.epoch();
            const std::string& s = e.record.state;
            const bool ended = s == runs::state::cancelled || s == runs::state::failed || s == runs::state::orphaned;
            // The same rule as for starting from an earlier run, without the plan check: a run
            // owned by this process must have been cancelled, one from another process may also
            // have failed or been orphaned.
            if (!(ended && !(live && s != runs::state::cancelled)))
                conflict("not_resumable", "The run cannot be resumed.");
            // Ownership has to move along with the state. A running run with a foreign owner would
            // be left out of the activity list and settled as orphaned by the next reconcile.
            e.owner = engine.epoch();
            e.record.state = runs::state::running;
            e.record.completedAt.reset();
            return Reply::noContent();
        });
    });

    r.add("PUT", "/v1/snapshots/{}/name", [&engine, &store, &clock](const RouteContext& c) {
        const auto b = c.body<NameBody>();
        return store.write([&](EngineState& state) {
            SnapshotEntry& e = requireSnapshot(state, c.param(0));
            // An empty name takes back the user's choice: the flag is cleared first and the
            // default name is worked out again from the entry.
            e.record.named = !b.name.empty();
            e.record.name = b.name.empty() ? defaultSnapshotName(e) : b.name;
            return Reply::json(presented(e, engine.epoch()).toJson());
        });
    });

    r.add("DELETE", "/v1/snapshots/{}", [&engine, &store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            SnapshotEntry& e = requireSnapshot(state, c.param(0));
            // Only a live run is protected; one left as running by another process can be deleted
            // without stopping it first.
            if (runs::isRunning(e.record.state) && e.owner == engine.epoch())
                conflict("run_live", "Stop the run before deleting it.");
            // Copied because the comparison below runs while entries are being removed, when a
            // reference into the list could change or disappear.
            const std::string id = e.record.runID;
            erase_if(state.snapshots, [&](const auto& x) { return x.record.runID == id; });
            return Reply::noContent();
        });
    });
}

} // namespace pindrel::engine
