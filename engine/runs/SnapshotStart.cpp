/*
 * Builds a running snapshot entry from the caller's choices, adds it to the state and returns the
 * reply to the start. No rows are copied here; each table is only recorded as copying, with its
 * estimate. The source's log details are worked out separately and reach the run through the
 * start's file and problem fields.
 */
#include "engine/runs/SnapshotStart.h"

#include "engine/Engine.h"
#include "engine/catalogue/Dialect.h"
#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

namespace pindrel::engine {

std::string defaultSnapshotName(const SnapshotEntry& entry)
{
    // An empty plan id marks an ad hoc run, named like "shop → warehouse snapshot".
    if (!entry.record.planID.empty())
        return entry.record.planName + " snapshot";
    return entry.extra.sourceDatabase + " → " + entry.extra.targetDatabase + " snapshot";
}

SourceLog sourceLog(const DaemonConnection& source)
{
    if (isPostgresEngine(source.engine))
        return {std::nullopt, std::nullopt,
                "Change capture reads a MySQL binary log, and the source runs PostgreSQL."};
    return {"binlog.000042", "ROW", std::nullopt};
}

StartedSnapshot startSnapshotRun(Engine& engine, EngineState& state, const SnapshotStart& start)
{
    SnapshotEntry entry;
    entry.project = start.project;
    entry.owner = engine.epoch();
    entry.extra.sourceConnectionID = start.sourceConnectionID;
    entry.extra.sourceDatabase = start.sourceDatabase;
    entry.extra.targetConnectionID = start.targetConnectionID;
    entry.extra.targetDatabase = start.targetDatabase;
    entry.extra.mode = start.mode;
    entry.extra.followAllowDeletes = start.followAllowDeletes;
    entry.extra.followDisableFKChecks = start.followDisableFKChecks;

    SnapshotRun& run = entry.record;
    run.runID = newId("snap");
    run.planID = start.planID;
    run.planName = start.planName;
    // The name is built from the entry itself, so the plan fields and both database names must be
    // set before this.
    run.name = defaultSnapshotName(entry);
    run.state = runs::state::running;
    run.startedAt = engine.clock().now();
    run.heartbeatAt = run.startedAt;
    run.binlogFile = start.binlogFile;
    // Following needs a log file and no stated problem; a PostgreSQL source fails on both counts.
    run.followable = start.binlogFile.has_value() && !start.followProblem;
    run.followProblem = start.followProblem;
    std::vector<SnapshotRunTable> tables;
    for (const auto& t : start.tables) {
        SnapshotRunTable row;
        row.sourceTable = t.sourceTable;
        row.targetTable = t.targetTable;
        row.state = runs::tableState::copying;
        row.rowsEstimated = t.rowsEstimated;
        row.cleared = t.cleared;
        // The run's estimate is the sum over its tables: 100 and 250 rows give 350.
        run.rowsEstimated += t.rowsEstimated;
        tables.push_back(std::move(row));
    }
    run.tablesTotal = static_cast<std::int64_t>(tables.size());
    run.tables = std::move(tables);
    // The entry is copied in, so run still refers to intact values when the reply is built.
    state.snapshots.push_back(entry);
    return StartedSnapshot{run.runID, run.tablesTotal, start.mode};
}

} // namespace pindrel::engine
