/*
 * Checks how the ad hoc snapshot records turn into JSON and back: the wire words of the three
 * modes, the body a request sends, and the strict decoding of a preflight reply. Expected bodies
 * are compared as whole strings, so key order counts as well as content. Decoding failures are
 * compared by their message, which begins with the path to the bad value.
 */
#include "records/snapshots/AdHocSnapshot.h"
#include "tests/records/snapshots/AdHocSnapshotFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(SnapshotMode, TextsFlagsAndRawValues)
{
    struct Case {
        SnapshotMode mode;
        std::string raw, title, detail;
        bool destructive;
    };
    const Case cases[] = {
        {SnapshotMode::recreate, "recreate", "Recreate tables", "Drop each target table and build it from the source", true},
        {SnapshotMode::replace, "replace", "Replace rows", "Empty each target table, keeping its current shape", true},
        {SnapshotMode::append, "append", "Add and update", "Leave existing rows; add new ones and update matches", false},
    };
    // Ends the test on a changed count, because the loop indexes both arrays up to 2.
    ASSERT_EQ(allSnapshotModes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allSnapshotModes[i], c.mode);
        EXPECT_EQ(json::toText(c.mode), c.raw);
        EXPECT_EQ(json::fromText<SnapshotMode>(c.raw), c.mode);
        EXPECT_EQ(title(c.mode), c.title);
        EXPECT_EQ(detail(c.mode), c.detail);
        EXPECT_EQ(isDestructive(c.mode), c.destructive);
    }
    // Matching is exact: Recreate differs from a known word by its capital alone and still gives
    // nothing.
    for (const char* other : {"Recreate", "truncate", ""})
        EXPECT_FALSE(json::fromText<SnapshotMode>(other)) << other;
    // Positions count from zero, so merge, the second entry, is reported at [1].
    EXPECT_EQ(decodingDetail([] { DaemonClient::decodeBody<std::vector<SnapshotMode>>(R"(["append","merge"])"); }),
              "[1]: unknown value \"merge\"");
}

TEST(AdHocSnapshotRequest, NewRequestBody)
{
    const AdHocSnapshotRequest fresh;
    EXPECT_FALSE(fresh.hasEndpoints());
    EXPECT_EQ(fresh.body(false).dump(),
              R"({"source_connection_id":"","source_database":"","target_connection_id":"","target_database":"",)"
              R"("tables":[],"mode":"recreate","create_database":false})");
    // With true the confirm key is written even when the request left it unset; with false it is
    // absent altogether.
    EXPECT_EQ(fresh.body(true).dump(),
              R"({"source_connection_id":"","source_database":"","target_connection_id":"","target_database":"",)"
              R"("tables":[],"mode":"recreate","create_database":false,"confirm":""})");
}

TEST(AdHocSnapshotRequest, EndpointsAreNotTrimmed)
{
    AdHocSnapshotRequest r;
    r.sourceConnectionID = "a";
    r.sourceDatabase = "b";
    r.targetConnectionID = "c";
    // Three of the four endpoints are not enough.
    EXPECT_FALSE(r.hasEndpoints());
    r.targetDatabase = "d";
    EXPECT_TRUE(r.hasEndpoints());
    AdHocSnapshotRequest spaces;
    // A lone space satisfies the check, so a caller that wants trimmed names must trim them first.
    spaces.sourceConnectionID = spaces.sourceDatabase = spaces.targetConnectionID = spaces.targetDatabase = " ";
    EXPECT_TRUE(spaces.hasEndpoints());
}

TEST(AdHocSnapshotRequest, EqualityKeepsTableOrder)
{
    AdHocSnapshotRequest a = filledRequest();
    AdHocSnapshotRequest b = a;
    EXPECT_EQ(a, b);
    b.tables = {"customers", "orders"};
    EXPECT_NE(a, b);
}

TEST(AdHocPreflight, KeysAreStrictAndWrittenBackInOrder)
{
    // The second argument lists the optional keys, which must agree with what kMinimalPreflight
    // leaves out.
    checkRecordKeys<AdHocPreflight>(kPreflight, {"target_tables", "tables_untouched", "tables", "problem", "notes", "warnings"});
    checkRecordKeys<AdHocPreflightTable>(kTable, {"blocked"});
}

TEST(AdHocPreflight, OptionalListsMayAllBeMissingAndModeIsAnyText)
{
    const auto p = DaemonClient::decodeBody<AdHocPreflight>(kMinimalPreflight);
    EXPECT_FALSE(p.tables || p.notes || p.warnings || p.targetTables || p.tablesUntouched || p.problem);
    auto j = nlohmann::json::parse(kMinimalPreflight);
    j["mode"] = "merge";
    EXPECT_EQ(DaemonClient::decodeBody<AdHocPreflight>(j.dump()).mode, "merge");
    const auto full = DaemonClient::decodeBody<AdHocPreflight>(kPreflight);
    // front() needs a list that is present, hence the fatal assertion.
    ASSERT_TRUE(full.tables);
    EXPECT_EQ(full.tables->front().id(), "invoices");
    EXPECT_FALSE(full.tables->front().hasKey);
    EXPECT_EQ(full.targetIdentifier, "sync@staging.internal:5432");
}
