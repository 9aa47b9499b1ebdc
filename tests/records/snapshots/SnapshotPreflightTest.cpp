/*
 * Checks strict decoding of the preflight reply for a saved plan, using one full JSON fixture
 * whose table row is a string of its own. The key test takes both strings; the reply test reads
 * selected fields and then damages a copy to see how a nested failure is located. The row is
 * defined first because the reply embeds it while being initialised.
 */
#include "records/snapshots/SnapshotPreflight.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const std::string kPreflightTable = R"({"source_table":"customers","target_table":"customers","columns":12,)"
                           R"("key_columns":["id"],"resumable":true,"row_estimate":48000,)"
                           R"("target_has_rows":true,"destructive":true,"blocked":"The target table has no primary key."})";

const std::string kPlanPreflight =
    R"({"plan_id":"plan_crm","plan_name":"CRM to reporting","source_database":"crm","target_database":"reporting",)"
    R"("tables":[)" + kPreflightTable + R"(],"tables_runnable":1,"tables_blocked":0,"tables_destructive":1,)"
    R"("tables_not_resumable":0,"rows_estimated":48000,"runnable":true,"source_user":"sync_reader",)"
    R"("target_user":"sync_writer","source_missing_privileges":[],"target_missing_privileges":["DROP","ALTER"],)"
    R"("followable":false,"follow_problems":["binlog_format is STATEMENT, not ROW"],)"
    R"("binlog_file":"mysql-bin.000112","binlog_format":"STATEMENT"})";

} // namespace

TEST(SnapshotPreflight, KeysAreStrictAndWrittenBackInOrder)
{
    checkRecordKeys<SnapshotPreflight>(kPlanPreflight, {"binlog_file", "binlog_format"});
    checkRecordKeys<SnapshotPreflightTable>(kPreflightTable, {"blocked"});
}

TEST(SnapshotPreflight, DecodesARealisticReply)
{
    const auto p = DaemonClient::decodeBody<SnapshotPreflight>(kPlanPreflight);
    EXPECT_EQ(p.planName, "CRM to reporting");
    EXPECT_TRUE(p.sourceMissingPrivileges.empty());
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(p.targetMissingPrivileges, (std::vector<std::string>{"DROP", "ALTER"}));
    EXPECT_EQ(p.followProblems.size(), 1u);
    ASSERT_EQ(p.tables.size(), 1u);
    EXPECT_EQ(p.tables[0].id(), "customers");
    EXPECT_EQ(p.tables[0].keyColumns, std::vector<std::string>{"id"});
    EXPECT_TRUE(p.tables[0].destructive);
    EXPECT_EQ(decodingDetail([] {
                  auto j = nlohmann::json::parse(kPlanPreflight);
                  // These braces make a JSON array, since the elements are not key and value
                  // pairs. The number sits second, so the reported path ends in key_columns[1].
                  j["tables"][0]["key_columns"] = {"id", 7};
                  DaemonClient::decodeBody<SnapshotPreflight>(j.dump());
              }),
              "tables[0].key_columns[1]: expected a string, found a number");
}
