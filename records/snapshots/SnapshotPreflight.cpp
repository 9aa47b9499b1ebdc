/*
 * Converts the engine's check of a plan's snapshot to and from JSON, for the whole plan and for
 * each table pair. The readers copy what the engine decided and derive nothing, so totals, flags
 * and table rows agree only as far as the engine made them agree. Each writer uses the same keys
 * as its reader; a field added to one has to be added to the other or it is lost on a round trip.
 */
#include "records/snapshots/SnapshotPreflight.h"

namespace pindrel {

using Texts = std::vector<std::string>;

SnapshotPreflightTable SnapshotPreflightTable::fromJson(const json::Object& o)
{
    SnapshotPreflightTable t;
    t.sourceTable = o.req<std::string>("source_table");
    t.targetTable = o.req<std::string>("target_table");
    t.columns = o.req<std::int64_t>("columns");
    t.keyColumns = o.req<Texts>("key_columns");
    t.resumable = o.req<bool>("resumable");
    t.rowEstimate = o.req<std::int64_t>("row_estimate");
    t.targetHasRows = o.req<bool>("target_has_rows");
    t.destructive = o.req<bool>("destructive");
    // Having a value at all is what marks the table as blocked, so test for presence rather than
    // for text.
    t.blocked = o.opt<std::string>("blocked");
    return t;
}

json::Json SnapshotPreflightTable::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_table", sourceTable);
    json::put(j, "target_table", targetTable);
    json::put(j, "columns", columns);
    json::put(j, "key_columns", keyColumns);
    json::put(j, "resumable", resumable);
    json::put(j, "row_estimate", rowEstimate);
    json::put(j, "target_has_rows", targetHasRows);
    json::put(j, "destructive", destructive);
    json::put(j, "blocked", blocked);
    return j;
}

SnapshotPreflight SnapshotPreflight::fromJson(const json::Object& o)
{
    SnapshotPreflight p;
    p.planID = o.req<std::string>("plan_id");
    p.planName = o.req<std::string>("plan_name");
    p.sourceDatabase = o.req<std::string>("source_database");
    p.targetDatabase = o.req<std::string>("target_database");
    p.tables = o.req<std::vector<SnapshotPreflightTable>>("tables");
    // The four table tallies are taken as sent and not counted from the list above. One table can
    // fall under several of them, since blocked, destructive and resumable are separate fields, so
    // the tallies need not add up to the number of tables.
    p.tablesRunnable = o.req<std::int64_t>("tables_runnable");
    p.tablesBlocked = o.req<std::int64_t>("tables_blocked");
    p.tablesDestructive = o.req<std::int64_t>("tables_destructive");
    p.tablesNotResumable = o.req<std::int64_t>("tables_not_resumable");
    p.rowsEstimated = o.req<std::int64_t>("rows_estimated");
    p.runnable = o.req<bool>("runnable");
    p.sourceUser = o.req<std::string>("source_user");
    p.targetUser = o.req<std::string>("target_user");
    // Read as required, unlike the missing list in ChangePermissions: "nothing missing" is an
    // empty list here, and there is no absent state to handle.
    p.sourceMissingPrivileges = o.req<Texts>("source_missing_privileges");
    p.targetMissingPrivileges = o.req<Texts>("target_missing_privileges");
    p.followable = o.req<bool>("followable");
    p.followProblems = o.req<Texts>("follow_problems");
    // Read independently of followable, so neither the file nor the format should be taken as
    // present just because that flag is true.
    p.binlogFile = o.opt<std::string>("binlog_file");
    p.binlogFormat = o.opt<std::string>("binlog_format");
    return p;
}

json::Json SnapshotPreflight::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "plan_id", planID);
    json::put(j, "plan_name", planName);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "target_database", targetDatabase);
    json::put(j, "tables", tables);
    json::put(j, "tables_runnable", tablesRunnable);
    json::put(j, "tables_blocked", tablesBlocked);
    json::put(j, "tables_destructive", tablesDestructive);
    json::put(j, "tables_not_resumable", tablesNotResumable);
    json::put(j, "rows_estimated", rowsEstimated);
    json::put(j, "runnable", runnable);
    json::put(j, "source_user", sourceUser);
    json::put(j, "target_user", targetUser);
    json::put(j, "source_missing_privileges", sourceMissingPrivileges);
    json::put(j, "target_missing_privileges", targetMissingPrivileges);
    json::put(j, "followable", followable);
    json::put(j, "follow_problems", followProblems);
    json::put(j, "binlog_file", binlogFile);
    json::put(j, "binlog_format", binlogFormat);
    return j;
}

} // namespace pindrel
