/*
 * Converts snapshot runs, their tables and the replies to a start to and from JSON, and derives
 * the figures shown for a run from its raw counters. State questions are handed to the shared run
 * helpers, while rates and the interruption test are worked out here on each call, with nothing
 * cached. A figure that lacks the counters it needs comes back absent instead of as zero.
 */
#include "records/snapshots/SnapshotRun.h"

#include "records/runs/RunFields.h"
#include "records/runs/RunState.h"

namespace pindrel {

SnapshotRunTable SnapshotRunTable::fromJson(const json::Object& o)
{
    SnapshotRunTable t;
    t.sourceTable = o.req<std::string>("source_table");
    t.targetTable = o.req<std::string>("target_table");
    t.state = o.req<std::string>("state");
    t.rowsEstimated = o.req<std::int64_t>("rows_estimated");
    t.rowsCopied = o.req<std::int64_t>("rows_copied");
    t.cleared = o.opt<std::string>("cleared");
    t.error = o.opt<std::string>("error");
    t.activeMs = o.req<std::int64_t>("active_ms");
    t.readMs = o.req<std::int64_t>("read_ms");
    t.writeMs = o.req<std::int64_t>("write_ms");
    t.chunks = o.req<std::int64_t>("chunks");
    return t;
}

json::Json SnapshotRunTable::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_table", sourceTable);
    json::put(j, "target_table", targetTable);
    json::put(j, "state", state);
    json::put(j, "rows_estimated", rowsEstimated);
    json::put(j, "rows_copied", rowsCopied);
    json::put(j, "cleared", cleared);
    json::put(j, "error", error);
    json::put(j, "active_ms", activeMs);
    json::put(j, "read_ms", readMs);
    json::put(j, "write_ms", writeMs);
    json::put(j, "chunks", chunks);
    return j;
}

// These two go by the state text alone; the three after them also pass liveHere, so their answer
// can depend on which engine replied.
bool SnapshotRun::isRunning() const { return runs::isRunning(state); }
bool SnapshotRun::isSettled() const { return runs::isSettled(state); }
bool SnapshotRun::isLive() const { return runs::isLive(state, liveHere); }
bool SnapshotRun::isStranded() const { return runs::isStranded(state, liveHere); }
bool SnapshotRun::resumable() const { return runs::isResumable(state, liveHere); }

std::optional<double> SnapshotRun::rowsPerSecond() const
{
    // The activeMs test keeps the divisor above zero, and the rowsCopied test keeps a run that has
    // copied nothing from showing a rate of 0.
    if (activeMs < 1 || rowsCopied < 1)
        return std::nullopt;
    // Milliseconds become seconds first: 5000 rows in 2000 ms give 5000 / 2.0 = 2500 rows per
    // second.
    return static_cast<double>(rowsCopied) / (static_cast<double>(activeMs) / 1000.0);
}

std::optional<double> SnapshotRun::msPerChunkRead() const
{
    if (chunks < 1 || readMs < 1)
        return std::nullopt;
    // Both sides are cast so the fraction survives: 10 ms over 4 chunks give 2.5, where integer
    // division would give 2.
    return static_cast<double>(readMs) / static_cast<double>(chunks);
}

std::optional<double> SnapshotRun::msPerChunkWrite() const
{
    // Tests its own time counter, so the write figure can be absent while the read figure is
    // present, and the other way round.
    if (chunks < 1 || writeMs < 1)
        return std::nullopt;
    return static_cast<double>(writeMs) / static_cast<double>(chunks);
}

std::optional<double> SnapshotRun::wallSeconds(Timestamp now) const
{
    return runs::wallSeconds(startedAt, completedAt, now);
}

bool SnapshotRun::wasInterrupted(Timestamp now) const
{
    const auto wall = wallSeconds(now);
    if (!wall || activeMs < 1)
        return false;
    // The fixed 30 seconds keep short runs from being flagged for ordinary overhead. With 60000 ms
    // of work the limit is 60 × 1.5 + 30 = 120, so 120 wall seconds are not an interruption and
    // 121 are.
    return static_cast<double>(activeMs) / 1000.0 * 1.5 + 30.0 < *wall;
}

SnapshotRun SnapshotRun::fromJson(const json::Object& o)
{
    SnapshotRun r;
    // The run id, the state, the times and the outcome have no read of their own below; they are
    // left to these two helpers, which toJson mirrors with the matching write helpers.
    runs::readHead(o, r);
    runs::readTimesAndOutcome(o, r);
    r.rowsCopied = o.req<std::int64_t>("rows_copied");
    r.rowsEstimated = o.req<std::int64_t>("rows_estimated");
    r.tablesTotal = o.req<std::int64_t>("tables_total");
    r.tablesDone = o.req<std::int64_t>("tables_done");
    r.tablesFailed = o.req<std::int64_t>("tables_failed");
    r.tablesSkipped = o.req<std::int64_t>("tables_skipped");
    r.activeMs = o.req<std::int64_t>("active_ms");
    r.readMs = o.req<std::int64_t>("read_ms");
    r.writeMs = o.req<std::int64_t>("write_ms");
    r.chunks = o.req<std::int64_t>("chunks");
    r.binlogFile = o.opt<std::string>("binlog_file");
    r.followable = o.req<bool>("followable");
    r.followProblem = o.opt<std::string>("follow_problem");
    r.tables = o.opt<std::vector<SnapshotRunTable>>("tables");
    return r;
}

json::Json SnapshotRun::toJson() const
{
    json::Json j = json::Json::object();
    runs::writeHead(j, *this);
    runs::writeTimesAndOutcome(j, *this);
    json::put(j, "rows_copied", rowsCopied);
    json::put(j, "rows_estimated", rowsEstimated);
    json::put(j, "tables_total", tablesTotal);
    json::put(j, "tables_done", tablesDone);
    json::put(j, "tables_failed", tablesFailed);
    json::put(j, "tables_skipped", tablesSkipped);
    json::put(j, "active_ms", activeMs);
    json::put(j, "read_ms", readMs);
    json::put(j, "write_ms", writeMs);
    json::put(j, "chunks", chunks);
    json::put(j, "binlog_file", binlogFile);
    json::put(j, "followable", followable);
    json::put(j, "follow_problem", followProblem);
    json::put(j, "tables", tables);
    return j;
}

StartedSnapshot StartedSnapshot::fromJson(const json::Object& o)
{
    // Filled by position, so the reads must follow the declaration order: run id, table count,
    // mode.
    return StartedSnapshot{o.req<std::string>("run_id"), o.req<std::int64_t>("tables"), o.opt<std::string>("mode")};
}

json::Json StartedSnapshot::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "run_id", runID);
    json::put(j, "tables", tables);
    json::put(j, "mode", mode);
    return j;
}

json::Json FollowAfterSnapshot::toJson() const
{
    json::Json j = json::Json::object();
    // Neither flag has a default and the constructor takes two plain bools, so swapped arguments
    // would compile and exchange these two values.
    json::put(j, "allow_deletes", allowDeletes);
    json::put(j, "disable_fk_checks", disableFKChecks);
    return j;
}

} // namespace pindrel
