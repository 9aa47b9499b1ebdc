/*
 * Covers the ad hoc snapshot types and the calls that carry them. The fixtures at the top feed
 * both halves: the record tests decode them, check which keys are required and write them back,
 * and the route tests script them as engine replies. A request is built by filledRequest, turned
 * into JSON by its body method, and compared with what the fake engine received. Key order matters
 * where text is compared, but not where sameJson is used.
 */
#include "client/snapshots/AdHocSnapshots.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Holds every key of the record in the order it is written back, because checkRecordKeys compares
// the output text exactly. The optional "blocked" has to be present as well, or that helper
// reports it as lacking.
const std::string kTable = R"({"table":"invoices","columns":9,"row_estimate":250000,"has_key":false,)"
                           R"("target_exists":true,"blocked":"The table has no primary key."})";

// Must stay below kTable, which it embeds: strings in one file are initialised in the order they
// are defined. The numbers fit together: of the two target tables, invoices is dropped and
// legacy_audit is untouched, so tables_dropped is 1.
const std::string kPreflight =
    R"({"source_connection":"Production MySQL","source_database":"shop","source_engine":"mysql",)"
    R"("target_connection":"Staging PostgreSQL","target_database":"shop_copy","target_engine":"postgres",)"
    R"("target_identifier":"sync@staging.internal:5432","mode":"replace","destructive":true,"target_exists":true,)"
    R"("target_tables":["invoices","legacy_audit"],"tables_dropped":1,"tables_untouched":["legacy_audit"],)"
    R"("tables":[)" + kTable + R"(],"rows_estimated":250000,"runnable":false,)"
    R"("problem":"1 table cannot be copied.","notes":["invoices.Total is spelled total on the target"],)"
    R"("warnings":["invoices.issued_at: dates before 1970 are clamped"]})";

// Holds the required keys only. All six optional ones, the five lists and "problem", are absent.
const std::string kMinimalPreflight =
    R"({"source_connection":"a","source_database":"b","source_engine":"mysql","target_connection":"c",)"
    R"("target_database":"d","target_engine":"mysql","target_identifier":"u@h:3306","mode":"append",)"
    R"("destructive":false,"target_exists":false,"tables_dropped":0,"rows_estimated":0,"runnable":true})";

// Each field is given a value other than its default, for example replace instead of recreate and
// true instead of false, so a field that is lost on the way into the body shows up in the
// comparison.
AdHocSnapshotRequest filledRequest()
{
    AdHocSnapshotRequest r;
    r.sourceConnectionID = "conn_src";
    r.sourceDatabase = "shop";
    r.targetConnectionID = "conn_dst";
    r.targetDatabase = "shop_copy";
    r.tables = {"orders", "customers"};
    r.mode = SnapshotMode::replace;
    r.createDatabase = true;
    r.confirm = "sync@staging.internal:5432";
    return r;
}

} // namespace

TEST(SnapshotMode, TextsFlagsAndRawValues)
{
    struct Case {
        SnapshotMode mode;
        std::string raw, title, detail;
        bool destructive;
    };
    // The rows follow the order of allSnapshotModes, because the loop uses one index for both.
    const Case cases[] = {
        {SnapshotMode::recreate, "recreate", "Recreate tables", "Drop each target table and build it from the source", true},
        {SnapshotMode::replace, "replace", "Replace rows", "Empty each target table, keeping its current shape", true},
        {SnapshotMode::append, "append", "Add and update", "Leave existing rows; add new ones and update matches", false},
    };
    // This has to be an ASSERT, which ends the test on failure: the loop below indexes three
    // elements and would otherwise read past a shorter list.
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
    // Matching is exact. A capital letter is enough to fail, and empty text gives no mode instead
    // of falling back to a default.
    for (const char* other : {"Recreate", "truncate", ""})
        EXPECT_FALSE(json::fromText<SnapshotMode>(other)) << other;
    // The detail gives the position in the array, counted from zero: "append" at [0] decodes and
    // "merge" at [1] does not.
    EXPECT_EQ(decodingDetail([] { DaemonClient::decodeBody<std::vector<SnapshotMode>>(R"(["append","merge"])"); }),
              "[1]: unknown value \"merge\"");
}

TEST(AdHocSnapshotRequest, NewRequestBody)
{
    // A fresh request has the mode recreate, which is one of the destructive ones, and no tables.
    // The argument of body decides whether "confirm" is written, even when the text is empty. The
    // dumps are compared as text, so the key order is fixed too.
    const AdHocSnapshotRequest fresh;
    EXPECT_FALSE(fresh.hasEndpoints());
    EXPECT_EQ(fresh.body(false).dump(),
              R"({"source_connection_id":"","source_database":"","target_connection_id":"","target_database":"",)"
              R"("tables":[],"mode":"recreate","create_database":false})");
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
    // Three of the four endpoint fields are filled, which is not enough; all four must be
    // non-empty.
    EXPECT_FALSE(r.hasEndpoints());
    r.targetDatabase = "d";
    EXPECT_TRUE(r.hasEndpoints());
    AdHocSnapshotRequest spaces;
    // A single space counts as filled, since the check looks only for empty text.
    spaces.sourceConnectionID = spaces.sourceDatabase = spaces.targetConnectionID = spaces.targetDatabase = " ";
    EXPECT_TRUE(spaces.hasEndpoints());
}

TEST(AdHocSnapshotRequest, EqualityKeepsTableOrder)
{
    AdHocSnapshotRequest a = filledRequest();
    AdHocSnapshotRequest b = a;
    EXPECT_EQ(a, b);
    // The same two tables in another order make a different request, so code that compares
    // requests sees a reordering as a change.
    b.tables = {"customers", "orders"};
    EXPECT_NE(a, b);
}

TEST(AdHocPreflight, KeysAreStrictAndWrittenBackInOrder)
{
    // The keys in this list may be missing or null. Any other key in the fixture must fail by name
    // in both cases, so a new optional field has to be added both here and to the fixture.
    checkRecordKeys<AdHocPreflight>(kPreflight, {"target_tables", "tables_untouched", "tables", "problem", "notes", "warnings"});
    checkRecordKeys<AdHocPreflightTable>(kTable, {"blocked"});
}

TEST(AdHocPreflight, OptionalListsMayAllBeMissingAndModeIsAnyText)
{
    const auto p = DaemonClient::decodeBody<AdHocPreflight>(kMinimalPreflight);
    // Missing lists stay unset and do not become empty lists, so code that reads them must test
    // them before use.
    EXPECT_FALSE(p.tables || p.notes || p.warnings || p.targetTables || p.tablesUntouched || p.problem);
    auto j = nlohmann::json::parse(kMinimalPreflight);
    // The preflight keeps its mode as plain text, so "merge" decodes here although SnapshotMode
    // rejects it.
    j["mode"] = "merge";
    EXPECT_EQ(DaemonClient::decodeBody<AdHocPreflight>(j.dump()).mode, "merge");
    const auto full = DaemonClient::decodeBody<AdHocPreflight>(kPreflight);
    // An ASSERT again, because the next lines look inside the optional list.
    ASSERT_TRUE(full.tables);
    EXPECT_EQ(full.tables->front().id(), "invoices");
    EXPECT_FALSE(full.tables->front().hasKey);
    EXPECT_EQ(full.targetIdentifier, "sync@staging.internal:5432");
}

TEST(AdHocSnapshotRoutes, PreflightNeverSendsTheConfirmationAndStartAlwaysDoes)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    const AdHocSnapshotRequest request = filledRequest();
    // An unfinished object: the checks below append either the closing brace or the confirm key.
    const std::string expected = R"({"source_connection_id":"conn_src","source_database":"shop",)"
                                 R"("target_connection_id":"conn_dst","target_database":"shop_copy",)"
                                 R"("tables":["orders","customers"],"mode":"replace","create_database":true)";

    engine.replyJson(200, kPreflight);
    EXPECT_EQ(adHocPreflight(client, request, "proj_1").tablesDropped, 1);
    ReceivedRequest sent = engine.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/snapshots/preflight?project=proj%5F1");
    EXPECT_TRUE(sameJson(sent.body, expected + "}")) << sent.body;

    engine.replyJson(200, R"({"run_id":"snap_42","tables":2,"mode":"replace"})");
    const StartedSnapshot started = startAdHocSnapshot(client, request, "proj_1");
    EXPECT_EQ(started.runID, "snap_42");
    // The mode in the reply is compared as text, not as a SnapshotMode.
    EXPECT_EQ(started.mode, "replace");
    sent = engine.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/snapshots/run?project=proj%5F1");
    EXPECT_TRUE(sameJson(sent.body, expected + R"(,"confirm":"sync@staging.internal:5432"})")) << sent.body;

    AdHocSnapshotRequest unconfirmed = request;
    unconfirmed.confirm.clear();
    startAdHocSnapshot(client, unconfirmed, "proj_1");
    EXPECT_TRUE(sameJson(engine.lastRequest().body, expected + R"(,"confirm":""})"));
}

TEST(AdHocSnapshotRoutes, FailuresReachTheCaller)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(422, R"({"code":"confirm_mismatch","message":"The confirmation does not match.","recoverable":true})");
    // The client does not compare the confirmation itself; the mismatch is found by the engine and
    // its message arrives unchanged.
    EXPECT_EQ(rejectedMessage([&] { startAdHocSnapshot(client, filledRequest(), "p"); }),
              "The confirmation does not match.");
    auto j = nlohmann::json::parse(kMinimalPreflight);
    j.erase("tables_dropped");
    engine.replyJson(200, j.dump());
    EXPECT_EQ(decodingDetail([&] { adHocPreflight(client, filledRequest(), "p"); }),
              "the required key \"tables_dropped\" is missing");
    // Text that cannot be written as JSON stops the call before anything is sent.
    AdHocSnapshotRequest bad = filledRequest();
    // The byte 0xFF is not valid UTF-8, so writing the body fails.
    bad.tables = {"\xFF"};
    const auto before = engine.requests().size();
    EXPECT_ANY_THROW(adHocPreflight(client, bad, "p"));
    EXPECT_EQ(engine.requests().size(), before);
}
