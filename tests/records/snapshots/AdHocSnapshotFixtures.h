/*
 * Builds the JSON texts and the request object that the ad hoc tests compare against. kTable is
 * spliced into kPreflight as its single row, so a change to the row shows in both, and
 * filledRequest confirms with the same identifier that kPreflight reports for the target.
 */
#pragma once
// A full and a minimal ad hoc check and a filled request, shared by the record and route tests.

#include "records/snapshots/AdHocSnapshot.h"

#include <string>

namespace pindrel::test {

inline const std::string kTable = R"({"table":"invoices","columns":9,"row_estimate":250000,"has_key":false,)"
                           R"("target_exists":true,"blocked":"The table has no primary key."})";

// Initialisation reads kTable, so this has to stay below it.
inline const std::string kPreflight =
    R"({"source_connection":"Production MySQL","source_database":"shop","source_engine":"mysql",)"
    R"("target_connection":"Staging PostgreSQL","target_database":"shop_copy","target_engine":"postgres",)"
    R"("target_identifier":"sync@staging.internal:5432","mode":"replace","destructive":true,"target_exists":true,)"
    R"("target_tables":["invoices","legacy_audit"],"tables_dropped":1,"tables_untouched":["legacy_audit"],)"
    R"("tables":[)" + kTable + R"(],"rows_estimated":250000,"runnable":false,)"
    R"("problem":"1 table cannot be copied.","notes":["invoices.Total is spelled total on the target"],)"
    R"("warnings":["invoices.issued_at: dates before 1970 are clamped"]})";

// Leaves out target_tables, tables_untouched, tables, problem, notes and warnings, and must still
// decode.
inline const std::string kMinimalPreflight =
    R"({"source_connection":"a","source_database":"b","source_engine":"mysql","target_connection":"c",)"
    R"("target_database":"d","target_engine":"mysql","target_identifier":"u@h:3306","mode":"append",)"
    R"("destructive":false,"target_exists":false,"tables_dropped":0,"rows_estimated":0,"runnable":true})";

inline AdHocSnapshotRequest filledRequest()
{
    AdHocSnapshotRequest r;
    r.sourceConnectionID = "conn_src";
    r.sourceDatabase = "shop";
    r.targetConnectionID = "conn_dst";
    r.targetDatabase = "shop_copy";
    // Two different names, so that swapping them gives an unequal request.
    r.tables = {"orders", "customers"};
    r.mode = SnapshotMode::replace;
    r.createDatabase = true;
    r.confirm = "sync@staging.internal:5432";
    return r;
}

} // namespace pindrel::test
