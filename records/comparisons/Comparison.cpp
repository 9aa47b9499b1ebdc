/*
 * Reads and writes comparison runs and their per-table results, and answers the questions that
 * decide what may be done with a run. A Comparison is filled partly by shared run helpers and
 * partly key by key, with its table pairs nested as an optional list. toJson() mirrors that
 * sequence, helpers included. The predicates work on the stored state text and the engine's own
 * totals; nothing is recounted from the table list, so they also work when that list is absent.
 */
#include "records/comparisons/Comparison.h"

#include "records/runs/RunFields.h"
#include "records/runs/RunState.h"

namespace pindrel {

// Both test for one exact state text, so a state unknown here is neither skipped nor failed.
bool ComparisonTable::wasSkipped() const { return state == runs::tableState::skipped; }
bool ComparisonTable::failed() const { return state == runs::tableState::failed; }

// `differences` and `inSync` are taken as sent and not derived from `missing`, `differing` and
// `extra`, so nothing here checks that they agree.
ComparisonTable ComparisonTable::fromJson(const json::Object& o)
{
    ComparisonTable t;
    t.sourceTable = o.req<std::string>("source_table");
    t.targetTable = o.req<std::string>("target_table");
    t.state = o.req<std::string>("state");
    t.sourceRows = o.req<std::int64_t>("source_rows");
    t.targetRows = o.req<std::int64_t>("target_rows");
    t.missing = o.req<std::int64_t>("missing");
    t.differing = o.req<std::int64_t>("differing");
    t.extra = o.req<std::int64_t>("extra");
    t.differences = o.req<std::int64_t>("differences");
    t.inSync = o.req<bool>("in_sync");
    t.activeMs = o.req<std::int64_t>("active_ms");
    t.startedAt = o.opt<Timestamp>("started_at");
    t.completedAt = o.opt<Timestamp>("completed_at");
    t.error = o.opt<std::string>("error");
    return t;
}

json::Json ComparisonTable::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_table", sourceTable);
    json::put(j, "target_table", targetTable);
    json::put(j, "state", state);
    json::put(j, "source_rows", sourceRows);
    json::put(j, "target_rows", targetRows);
    json::put(j, "missing", missing);
    json::put(j, "differing", differing);
    json::put(j, "extra", extra);
    json::put(j, "differences", differences);
    json::put(j, "in_sync", inSync);
    json::put(j, "active_ms", activeMs);
    json::put(j, "started_at", startedAt);
    json::put(j, "completed_at", completedAt);
    json::put(j, "error", error);
    return j;
}

bool Comparison::isComplete() const { return state == runs::state::succeeded; }
bool Comparison::isRunning() const { return runs::isRunning(state); }
bool Comparison::isSettled() const { return runs::isSettled(state); }
// Not the opposite of isComplete(): this one looks at the table counts. A settled run with 0
// skipped and 0 failed tables is not incomplete, whatever its state text says.
bool Comparison::incomplete() const { return isSettled() && (tablesSkipped > 0 || tablesFailed > 0); }
// Relies on the engine's `drift` and not on `inSync`. Excluded rows are not subtracted: with a
// drift of 5 and 5 rows excluded, this still returns true.
bool Comparison::canReconcile() const { return isComplete() && drift >= 1 && !reconciledBy; }
// Use `excluded` itself where an absent count must be told from a count of 0.
std::int64_t Comparison::excludedRows() const { return excluded.value_or(0); }

std::optional<double> Comparison::wallSeconds(Timestamp now) const
{
    // Differs from `activeMs`, which is a figure sent by the engine; this one is worked out from
    // the two timestamps.
    return runs::wallSeconds(startedAt, completedAt, now);
}

Comparison Comparison::fromJson(const json::Object& o)
{
    Comparison c;
    // The helpers receive the record itself. Fields that are not assigned in this function, such
    // as `runID`, `state` and `startedAt`, are left to them, so a field added to the record needs
    // a reader in one place or the other.
    runs::readHead(o, c);
    c.sourceDatabase = o.req<std::string>("source_database");
    c.targetDatabase = o.req<std::string>("target_database");
    runs::readTimesAndOutcome(o, c);
    c.tablesTotal = o.req<std::int64_t>("tables_total");
    c.tablesCompared = o.req<std::int64_t>("tables_compared");
    c.tablesFailed = o.req<std::int64_t>("tables_failed");
    c.tablesSkipped = o.req<std::int64_t>("tables_skipped");
    c.sourceRows = o.req<std::int64_t>("source_rows");
    c.targetRows = o.req<std::int64_t>("target_rows");
    c.missing = o.req<std::int64_t>("missing");
    c.differing = o.req<std::int64_t>("differing");
    c.extra = o.req<std::int64_t>("extra");
    c.drift = o.req<std::int64_t>("drift");
    c.inSync = o.req<bool>("in_sync");
    c.beforeSQL = o.opt<std::string>("before_sql");
    c.afterSQL = o.opt<std::string>("after_sql");
    c.excluded = o.opt<std::int64_t>("excluded");
    // The wire keys say "repaired" where the members say "reconciled". toJson() writes the same
    // two keys, and renaming them to match the members would break the exchange with the engine.
    c.reconciledBy = o.opt<std::string>("repaired_by");
    c.reconciledAt = o.opt<Timestamp>("repaired_at");
    c.activeMs = o.req<std::int64_t>("active_ms");
    // An absent list stays distinct from an empty one: the first says nothing about the tables,
    // the second says there are none.
    c.tables = o.opt<std::vector<ComparisonTable>>("tables");
    return c;
}

json::Json Comparison::toJson() const
{
    json::Json j = json::Json::object();
    // Must stay paired with readHead() in fromJson(), as writeTimesAndOutcome() must with
    // readTimesAndOutcome(); otherwise the fields they cover would be lost on the way out.
    runs::writeHead(j, *this);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "target_database", targetDatabase);
    runs::writeTimesAndOutcome(j, *this);
    json::put(j, "tables_total", tablesTotal);
    json::put(j, "tables_compared", tablesCompared);
    json::put(j, "tables_failed", tablesFailed);
    json::put(j, "tables_skipped", tablesSkipped);
    json::put(j, "source_rows", sourceRows);
    json::put(j, "target_rows", targetRows);
    json::put(j, "missing", missing);
    json::put(j, "differing", differing);
    json::put(j, "extra", extra);
    json::put(j, "drift", drift);
    json::put(j, "in_sync", inSync);
    json::put(j, "before_sql", beforeSQL);
    json::put(j, "after_sql", afterSQL);
    json::put(j, "excluded", excluded);
    json::put(j, "repaired_by", reconciledBy);
    json::put(j, "repaired_at", reconciledAt);
    json::put(j, "active_ms", activeMs);
    json::put(j, "tables", tables);
    return j;
}

StartedComparison StartedComparison::fromJson(const json::Object& o)
{
    // The values are matched to members by position, so reordering the struct's fields would break
    // this line. Braces also fix the reading order from left to right: "run_id" first, then
    // "tables".
    return StartedComparison{o.req<std::string>("run_id"), o.req<std::int64_t>("tables")};
}

json::Json StartedComparison::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "run_id", runID);
    json::put(j, "tables", tables);
    return j;
}

} // namespace pindrel
