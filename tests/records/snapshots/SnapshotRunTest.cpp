/*
 * Checks the snapshot run record in two ways. Decoding tests feed it a full reply, or a copy with
 * one part changed, and look at the fields or at the failure message. Tests of derived values fill
 * a default run by hand and compare its state predicates, rates and wall time with tables of
 * cases. Time is passed in as an argument, so the results do not depend on when the tests run,
 * apart from one call that takes the default clock.
 */
#include "records/snapshots/SnapshotRun.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// Source and target names differ, which lets the id() check below show that the source name is the
// one used.
const std::string kCopiedTable = R"({"source_table":"orders","target_table":"orders_copy","state":"failed",)"
                           R"("rows_estimated":100000,"rows_copied":42000,"cleared":"truncated",)"
                           R"("error":"Duplicate entry '17' for key 'PRIMARY'","active_ms":31000,"read_ms":12000,)"
                           R"("write_ms":17000,"chunks":21})";

const std::string kSnapshotRun = R"({"run_id":"snap_01HZX3","plan_id":"plan_orders","plan_name":"Orders to warehouse",)"
                         R"("name":"Nightly copy","named":true,"state":"failed","live_here":false,)"
                         R"("started_at":"2026-03-02T01:00:00Z","completed_at":"2026-03-02T01:04:10.500Z",)"
                         R"("heartbeat_at":"2026-03-02T01:04:10Z","reason":"A table failed",)"
                         R"("detail":"orders: Duplicate entry","remedy":"Clear the target table and resume.",)"
                         R"("rows_copied":42000,"rows_estimated":118500,"tables_total":3,"tables_done":1,)"
                         R"("tables_failed":1,"tables_skipped":1,"active_ms":245000,"read_ms":120000,)"
                         R"("write_ms":110000,"chunks":60,"binlog_file":"mysql-bin.000042",)"
                         R"("followable":false,"follow_problem":"The source keeps no row-based log.",)"
                         R"("tables":[)" + kCopiedTable + "]}";

SnapshotRun runFrom(const std::string& body) { return DaemonClient::decodeBody<SnapshotRun>(body); }

// Gives the full run with its table list replaced. The word missing is a marker and removes the
// key; other arguments are parsed as JSON, so "null" leaves the key in place with a null value.
std::string withTables(const std::string& tables)
{
    auto j = nlohmann::ordered_json::parse(kSnapshotRun);
    if (tables == "missing")
        j.erase("tables");
    else
        j["tables"] = nlohmann::ordered_json::parse(tables);
    return j.dump();
}

} // namespace

TEST(SnapshotRun, KeysAreStrictAndWrittenBackInOrder)
{
    // The braces list the keys a reply may omit; the remaining ones are required.
    checkRecordKeys<SnapshotRun>(kSnapshotRun, {"started_at", "completed_at", "heartbeat_at", "reason", "detail", "remedy",
                                        "binlog_file", "follow_problem", "tables"});
    checkRecordKeys<SnapshotRunTable>(kCopiedTable, {"cleared", "error"});
    checkRecordKeys<StartedSnapshot>(R"({"run_id":"snap_9","tables":4,"mode":"recreate"})", {"mode"});
}

TEST(SnapshotRun, DecodesARealisticReply)
{
    const SnapshotRun run = runFrom(kSnapshotRun);
    EXPECT_EQ(run.id(), "snap_01HZX3");
    EXPECT_EQ(run.planName, "Orders to warehouse");
    EXPECT_TRUE(run.named);
    EXPECT_EQ(run.completedAt, at("2026-03-02T01:04:10.500Z"));
    EXPECT_EQ(run.rowsEstimated, 118500);
    EXPECT_FALSE(run.followable);
    EXPECT_EQ(run.followProblem, "The source keeps no row-based log.");
    // The list is optional, so it must be known to exist before it is dereferenced.
    ASSERT_TRUE(run.tables);
    ASSERT_EQ(run.tables->size(), 1u);
    EXPECT_EQ(run.tables->front().id(), "orders");
    EXPECT_EQ(run.tables->front().cleared, "truncated");
    EXPECT_EQ(run.tables->front().chunks, 21);
}

TEST(SnapshotRun, TableRowsMayBeAbsentOrEmptyButEachRowIsStrict)
{
    EXPECT_FALSE(runFrom(withTables("missing")).tables);
    EXPECT_FALSE(runFrom(withTables("null")).tables);
    // An empty array is still a list: the optional holds a vector with no rows, unlike the two
    // cases above, where it holds nothing.
    EXPECT_EQ(runFrom(withTables("[]")).tables, std::vector<SnapshotRunTable>{});
    auto row = nlohmann::ordered_json::parse(kCopiedTable);
    row.erase("chunks");
    // The first row is complete, so the failure has to name the second, tables[1], and one bad row
    // fails the whole run.
    EXPECT_EQ(decodingDetail([&] { runFrom(withTables("[" + kCopiedTable + "," + row.dump() + "]")); }),
              "tables[1]: the required key \"chunks\" is missing");
    EXPECT_EQ(decodingDetail([&] { runFrom(withTables(R"([{"source_table":1}])")); }),
              "tables[0].source_table: expected a string, found a number");
}

TEST(SnapshotRun, StateOutsideTheVocabularyDecodesAndIsNothing)
{
    auto j = nlohmann::ordered_json::parse(kSnapshotRun);
    // The state is kept as plain text, so an unknown word decodes. It then counts neither as
    // running nor as settled, and callers must cope with both being false.
    j["state"] = "paused";
    const SnapshotRun run = runFrom(j.dump());
    EXPECT_EQ(run.state, "paused");
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSettled());
    EXPECT_FALSE(run.resumable());
}

TEST(SnapshotRun, StatePredicates)
{
    struct Case {
        std::string state;
        bool liveHere, running, settled, resumable, stranded, live;
    };
    // Running splits on liveHere: live when true, stranded when false. A settled run can be
    // resumed when it did not succeed and is not live here, which is why failed appears twice with
    // different answers.
    const Case cases[] = {
        {"running", false, true, false, false, true, false},
        {"running", true, true, false, false, false, true},
        {"failed", true, false, true, false, false, false},
        {"failed", false, false, true, true, false, false},
        {"orphaned", false, false, true, true, false, false},
        {"cancelled", false, false, true, true, false, false},
        {"succeeded", false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SnapshotRun run;
        run.state = c.state;
        run.liveHere = c.liveHere;
        SCOPED_TRACE(c.state + (c.liveHere ? " live here" : ""));
        EXPECT_EQ(run.isRunning(), c.running);
        EXPECT_EQ(run.isSettled(), c.settled);
        EXPECT_EQ(run.resumable(), c.resumable);
        EXPECT_EQ(run.isStranded(), c.stranded);
        EXPECT_EQ(run.isLive(), c.live);
    }
}

TEST(SnapshotRun, RatesAreAbsentBelowOne)
{
    struct Case {
        std::int64_t rowsCopied, activeMs, chunks, readMs, writeMs;
        std::optional<double> rowsPerSecond, perChunkRead, perChunkWrite;
    };
    // Rows per second is rowsCopied × 1000 / activeMs, so 6000 rows in 1500 ms give 4000. The
    // chunk figures divide readMs or writeMs by chunks: 10 / 4 = 2.5 and 30 / 4 = 7.5. If either
    // operand is below one the result is absent, which also rules out division by zero. The rates
    // are independent: with 0 active ms the write figure is still 10 / 5 = 2.
    const Case cases[] = {
        {6000, 1500, 0, 0, 0, 4000.0, std::nullopt, std::nullopt},
        {6000, 0, 5, 0, 10, std::nullopt, std::nullopt, 2.0},
        {0, 1500, 5, 20, 0, std::nullopt, 4.0, std::nullopt},
        {1, 1, 1, 1, 1, 1000.0, 1.0, 1.0},
        {-5, 1000, -1, 100, 100, std::nullopt, std::nullopt, std::nullopt},
        {6000, 1500, 0, 400, 400, 4000.0, std::nullopt, std::nullopt},
        {100, 1000, 4, 10, 30, 100.0, 2.5, 7.5},
    };
    for (const auto& c : cases) {
        SnapshotRun run;
        run.rowsCopied = c.rowsCopied;
        run.activeMs = c.activeMs;
        run.chunks = c.chunks;
        run.readMs = c.readMs;
        run.writeMs = c.writeMs;
        SCOPED_TRACE(std::to_string(c.rowsCopied) + " rows, " + std::to_string(c.activeMs) + " ms, "
                     + std::to_string(c.chunks) + " chunks");
        EXPECT_EQ(run.rowsPerSecond(), c.rowsPerSecond);
        EXPECT_EQ(run.msPerChunkRead(), c.perChunkRead);
        EXPECT_EQ(run.msPerChunkWrite(), c.perChunkWrite);
    }
}

TEST(SnapshotRun, InterruptionNeedsWallTimeStrictlyBeyondTheWork)
{
    const Timestamp start = at("2026-03-02T01:00:00Z");
    // Passed as the current time in each case. It matters just for the run without a completion
    // time; if it were used for the first case too, that run would wrongly count as interrupted.
    const Timestamp farLater = at("2027-01-01T00:00:00Z");
    struct Case {
        std::int64_t activeMs;
        bool started;
        std::optional<Timestamp> completedAt;
        bool interrupted;
    };
    const Case cases[] = {
        {20000, true, start + std::chrono::seconds(60), false}, // 20 × 1.5 + 30 = 60 is not below 60
        {20000, true, start + std::chrono::seconds(61), true},
        {20000, true, start + std::chrono::milliseconds(60001), true},
        {0, true, start + std::chrono::hours(5), false},        // no work recorded
        {20000, false, start + std::chrono::hours(5), false},   // no start
        {20000, true, std::nullopt, true},                      // still open: measured against now
    };
    for (const auto& c : cases) {
        SnapshotRun run;
        run.activeMs = c.activeMs;
        // A default run has no start, so leaving it unset is what the case without a start tests.
        if (c.started)
            run.startedAt = start;
        run.completedAt = c.completedAt;
        EXPECT_EQ(run.wasInterrupted(farLater), c.interrupted) << c.activeMs;
    }
}

TEST(SnapshotRun, WallSecondsFollowTheClockWhileOpen)
{
    SnapshotRun run;
    // Without a start there is nothing to measure from, so the result is absent rather than zero.
    EXPECT_FALSE(run.wallSeconds(at("2026-03-02T01:00:00Z")));
    run.startedAt = at("2026-03-02T01:00:00Z");
    EXPECT_DOUBLE_EQ(*run.wallSeconds(at("2026-03-02T01:00:05Z")), 5.0);
    EXPECT_DOUBLE_EQ(*run.wallSeconds(at("2026-03-02T01:00:45Z")), 45.0);
    // Ten seconds of work put the limit at 10 × 1.5 + 30 = 45 seconds of wall time.
    run.activeMs = 10000;
    EXPECT_FALSE(run.wasInterrupted(at("2026-03-02T01:00:45Z"))); // 45 is exactly the limit
    EXPECT_TRUE(run.wasInterrupted(at("2026-03-02T01:00:45.001Z")));
    run.completedAt = at("2026-03-02T01:00:30Z");
    // Once completed, the run's own end counts and the later time passed in is ignored: 01:00:00
    // to 01:00:30 is 30 seconds.
    EXPECT_DOUBLE_EQ(*run.wallSeconds(at("2026-03-02T09:00:00Z")), 30.0);
    EXPECT_TRUE(run.wallSeconds().has_value()); // the system clock by default
}

TEST(SnapshotRun, EqualityTakesTheTableRows)
{
    const SnapshotRun a = runFrom(kSnapshotRun);
    SnapshotRun b = a;
    EXPECT_EQ(a, b);
    // One changed number inside a nested row is enough to make two runs differ.
    b.tables->front().rowsCopied += 1;
    EXPECT_NE(a, b);
}

TEST(FollowAfterSnapshot, WritesBothKeysAlways)
{
    // A false flag is written out, not dropped. The first argument is allow_deletes and the second
    // disable_fk_checks.
    EXPECT_EQ(FollowAfterSnapshot(false, false).toJson().dump(), R"({"allow_deletes":false,"disable_fk_checks":false})");
    EXPECT_EQ(FollowAfterSnapshot(true, false).toJson().dump(), R"({"allow_deletes":true,"disable_fk_checks":false})");
}
