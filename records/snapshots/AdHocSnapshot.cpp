/*
 * Words the copy modes, builds the request for a snapshot without a plan, and converts the
 * engine's check of that request to and from JSON. The request's hasEndpoints tells whether the
 * four endpoint texts are filled in, and body turns the request into JSON. The body method does
 * not call hasEndpoints, so a caller that needs complete endpoints has to ask first.
 */
#include "records/snapshots/AdHocSnapshot.h"

namespace pindrel {

using Texts = std::vector<std::string>;

std::string_view title(SnapshotMode mode)
{
    switch (mode) {
    case SnapshotMode::recreate: return "Recreate tables";
    case SnapshotMode::replace: return "Replace rows";
    case SnapshotMode::append: return "Add and update";
    }
    // Reached only when mode holds a value outside the three enumerators, as a cast can produce;
    // the caller then gets an empty view.
    return {};
}

std::string_view detail(SnapshotMode mode)
{
    switch (mode) {
    case SnapshotMode::recreate: return "Drop each target table and build it from the source";
    case SnapshotMode::replace: return "Empty each target table, keeping its current shape";
    case SnapshotMode::append: return "Leave existing rows; add new ones and update matches";
    }
    return {};
}

// Decided by exclusion, so a mode added later counts as destructive until this line says
// otherwise.
bool isDestructive(SnapshotMode mode) { return mode != SnapshotMode::append; }

bool AdHocSnapshotRequest::hasEndpoints() const
{
    // The table list, the mode and the confirmation play no part: a request with no tables passes,
    // although that means every table.
    return !sourceConnectionID.empty() && !sourceDatabase.empty() && !targetConnectionID.empty()
        && !targetDatabase.empty();
}

json::Json AdHocSnapshotRequest::body(bool includeConfirmation) const
{
    json::Json j = json::Json::object();
    json::put(j, "source_connection_id", sourceConnectionID);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "target_connection_id", targetConnectionID);
    json::put(j, "target_database", targetDatabase);
    json::put(j, "tables", tables);
    json::put(j, "mode", mode);
    json::put(j, "create_database", createDatabase);
    // Without the flag the key is left out altogether, so a body without a confirmation differs
    // from one whose confirmation is an empty text.
    if (includeConfirmation)
        json::put(j, "confirm", confirm);
    return j;
}

AdHocPreflightTable AdHocPreflightTable::fromJson(const json::Object& o)
{
    // The braces fill the members by position, so these six reads must keep the order in which the
    // struct declares them. Columns and row estimate share a type, as do the two flags, so
    // swapping either pair would still compile and put the values in the wrong members.
    return AdHocPreflightTable{o.req<std::string>("table"),        o.req<std::int64_t>("columns"),
                               o.req<std::int64_t>("row_estimate"), o.req<bool>("has_key"),
                               o.req<bool>("target_exists"),        o.opt<std::string>("blocked")};
}

json::Json AdHocPreflightTable::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "table", table);
    json::put(j, "columns", columns);
    json::put(j, "row_estimate", rowEstimate);
    json::put(j, "has_key", hasKey);
    json::put(j, "target_exists", targetExists);
    json::put(j, "blocked", blocked);
    return j;
}

AdHocPreflight AdHocPreflight::fromJson(const json::Object& o)
{
    AdHocPreflight p;
    p.sourceConnection = o.req<std::string>("source_connection");
    p.sourceDatabase = o.req<std::string>("source_database");
    p.sourceEngine = o.req<std::string>("source_engine");
    p.targetConnection = o.req<std::string>("target_connection");
    p.targetDatabase = o.req<std::string>("target_database");
    p.targetEngine = o.req<std::string>("target_engine");
    p.targetIdentifier = o.req<std::string>("target_identifier");
    // Read as text rather than as SnapshotMode, so a mode outside the three known ones does not
    // fail the decoding.
    p.mode = o.req<std::string>("mode");
    p.destructive = o.req<bool>("destructive");
    p.targetExists = o.req<bool>("target_exists");
    // The five lists of this check are read as optionals, so code that walks them must first test
    // that a value is there.
    p.targetTables = o.opt<Texts>("target_tables");
    p.tablesDropped = o.req<std::int64_t>("tables_dropped");
    p.tablesUntouched = o.opt<Texts>("tables_untouched");
    p.tables = o.opt<std::vector<AdHocPreflightTable>>("tables");
    p.rowsEstimated = o.req<std::int64_t>("rows_estimated");
    p.runnable = o.req<bool>("runnable");
    p.problem = o.opt<std::string>("problem");
    p.notes = o.opt<Texts>("notes");
    p.warnings = o.opt<Texts>("warnings");
    return p;
}

json::Json AdHocPreflight::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_connection", sourceConnection);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "source_engine", sourceEngine);
    json::put(j, "target_connection", targetConnection);
    json::put(j, "target_database", targetDatabase);
    json::put(j, "target_engine", targetEngine);
    json::put(j, "target_identifier", targetIdentifier);
    json::put(j, "mode", mode);
    json::put(j, "destructive", destructive);
    json::put(j, "target_exists", targetExists);
    json::put(j, "target_tables", targetTables);
    json::put(j, "tables_dropped", tablesDropped);
    json::put(j, "tables_untouched", tablesUntouched);
    json::put(j, "tables", tables);
    json::put(j, "rows_estimated", rowsEstimated);
    json::put(j, "runnable", runnable);
    json::put(j, "problem", problem);
    json::put(j, "notes", notes);
    json::put(j, "warnings", warnings);
    return j;
}

} // namespace pindrel
