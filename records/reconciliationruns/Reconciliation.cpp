/*
 * Carries reconciliation runs, their table results and the answer to a start between JSON and
 * records, and answers a few questions about a run. Reconciliation shares part of its layout with
 * other runs, so identity, state, times and outcome texts go through the helpers in runs, while
 * the remaining fields are handled here by key. State questions and durations are delegated to
 * runs as well. Counts and totals are stored as the engine sent them, with nothing summed or
 * cross-checked.
 */
#include "records/reconciliationruns/Reconciliation.h"

#include "records/runs/RunFields.h"
#include "records/runs/RunState.h"

namespace pindrel {

// An exact match on one word: a state text the client does not know counts as not failed, and the
// error text is not consulted.
bool ReconciliationTable::failed() const { return state == "failed"; }

ReconciliationTable ReconciliationTable::fromJson(const json::Object& o)
{
    ReconciliationTable t;
    t.sourceTable = o.req<std::string>("source_table");
    t.targetTable = o.req<std::string>("target_table");
    t.state = o.req<std::string>("state");
    t.sourceRows = o.req<std::int64_t>("source_rows");
    t.targetRows = o.req<std::int64_t>("target_rows");
    t.inserted = o.req<std::int64_t>("inserted");
    t.updated = o.req<std::int64_t>("updated");
    t.deleted = o.req<std::int64_t>("deleted");
    // Read from its own key instead of being added up, so a change to the three counts above does
    // not alter it.
    t.changes = o.req<std::int64_t>("changes");
    t.attempts = o.req<std::int64_t>("attempts");
    t.activeMs = o.req<std::int64_t>("active_ms");
    t.startedAt = o.opt<Timestamp>("started_at");
    t.completedAt = o.opt<Timestamp>("completed_at");
    t.error = o.opt<std::string>("error");
    return t;
}

json::Json ReconciliationTable::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_table", sourceTable);
    json::put(j, "target_table", targetTable);
    json::put(j, "state", state);
    json::put(j, "source_rows", sourceRows);
    json::put(j, "target_rows", targetRows);
    json::put(j, "inserted", inserted);
    json::put(j, "updated", updated);
    json::put(j, "deleted", deleted);
    json::put(j, "changes", changes);
    json::put(j, "attempts", attempts);
    json::put(j, "active_ms", activeMs);
    json::put(j, "started_at", startedAt);
    json::put(j, "completed_at", completedAt);
    json::put(j, "error", error);
    return j;
}

// An empty path counts as no script, just like an absent one; presence is tested first because an
// empty optional must not be dereferenced.
bool Reconciliation::wroteScript() const { return scriptPath && !scriptPath->empty(); }
// Only the state text is handed over, so liveHere has no influence on the answer.
bool Reconciliation::isRunning() const { return runs::isRunning(state); }
bool Reconciliation::isSettled() const { return runs::isSettled(state); }

std::optional<double> Reconciliation::wallSeconds(Timestamp now) const
{
    // A run started at second 10 and completed at second 25 gives 15.0 whatever now is; if it has
    // not completed and now is second 40, it gives 30.0.
    return runs::wallSeconds(startedAt, completedAt, now);
}

Reconciliation Reconciliation::fromJson(const json::Object& o)
{
    Reconciliation r;
    runs::readHead(o, r);
    r.sourceDatabase = o.req<std::string>("source_database");
    r.targetDatabase = o.req<std::string>("target_database");
    r.comparedRunID = o.opt<std::string>("compared_run_id");
    r.allowedDeletes = o.req<bool>("allowed_deletes");
    r.scriptPath = o.opt<std::string>("script_path");
    runs::readTimesAndOutcome(o, r);
    r.tablesTotal = o.req<std::int64_t>("tables_total");
    r.tablesReconciled = o.req<std::int64_t>("tables_repaired");
    r.tablesFailed = o.req<std::int64_t>("tables_failed");
    r.tablesSkipped = o.req<std::int64_t>("tables_skipped");
    r.inserted = o.req<std::int64_t>("inserted");
    r.updated = o.req<std::int64_t>("updated");
    r.deleted = o.req<std::int64_t>("deleted");
    r.changes = o.req<std::int64_t>("changes");
    // Kept as the engine's own verdict, not worked out from state or from the table counts.
    r.settled = o.req<bool>("settled");
    r.activeMs = o.req<std::int64_t>("active_ms");
    // No list and an empty list are different answers, so callers must test the optional before
    // they loop over it.
    r.tables = o.opt<std::vector<ReconciliationTable>>("tables");
    return r;
}

json::Json Reconciliation::toJson() const
{
    json::Json j = json::Json::object();
    runs::writeHead(j, *this);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "target_database", targetDatabase);
    json::put(j, "compared_run_id", comparedRunID);
    json::put(j, "allowed_deletes", allowedDeletes);
    json::put(j, "script_path", scriptPath);
    runs::writeTimesAndOutcome(j, *this);
    json::put(j, "tables_total", tablesTotal);
    json::put(j, "tables_repaired", tablesReconciled);
    json::put(j, "tables_failed", tablesFailed);
    json::put(j, "tables_skipped", tablesSkipped);
    json::put(j, "inserted", inserted);
    json::put(j, "updated", updated);
    json::put(j, "deleted", deleted);
    json::put(j, "changes", changes);
    json::put(j, "settled", settled);
    json::put(j, "active_ms", activeMs);
    json::put(j, "tables", tables);
    return j;
}

StartedReconciliation StartedReconciliation::fromJson(const json::Object& o)
{
    // Filled by position, so the order here must follow the member declarations. The key is
    // "allow_deletes" in this answer but "allowed_deletes" in the run record.
    return StartedReconciliation{o.req<std::string>("run_id"), o.req<std::int64_t>("tables"),
                                 o.req<bool>("allow_deletes")};
}

json::Json StartedReconciliation::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "run_id", runID);
    json::put(j, "tables", tables);
    json::put(j, "allow_deletes", allowDeletes);
    return j;
}

} // namespace pindrel
