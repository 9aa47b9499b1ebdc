/*
 * Pins the record of a comparison run and its per-table entries: which keys decode, how the state
 * and the counts answer the predicates, and how elapsed time is measured. Decoding tests work from
 * one realistic reply and edited copies of it, while the predicate tests build records directly,
 * so a decoder fault does not blur a rule fault. States are compared as plain text, which makes
 * letter case significant.
 */
#include "records/comparisons/Comparison.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The differences value is the sum of the three counts: 12 missing + 3 differing + 2 extra = 17.
// The error text is present despite the succeeded state, which gives the equality test an optional
// to clear.
const std::string kComparedTable = R"({"source_table":"orders","target_table":"orders","state":"succeeded",)"
                           R"("source_rows":120000,"target_rows":119990,"missing":12,"differing":3,"extra":2,)"
                           R"("differences":17,"in_sync":false,"active_ms":8200,)"
                           R"("started_at":"2026-03-02T02:00:00Z","completed_at":"2026-03-02T02:00:08.200Z",)"
                           R"("error":"Lost connection to the target during the walk."})";

// Embeds kComparedTable, so it must stay below it: strings at namespace scope in one file are
// initialised in the order they are defined.
const std::string kComparison =
    R"({"run_id":"cmp_01J0","plan_id":"plan_orders","plan_name":"Orders to warehouse","name":"After the import",)"
    R"("state":"succeeded","live_here":false,"source_database":"shop","target_database":"warehouse",)"
    R"("started_at":"2026-03-02T02:00:00Z","completed_at":"2026-03-02T02:00:30Z",)"
    R"("heartbeat_at":"2026-03-02T02:00:29Z","reason":"finished","detail":"2 tables compared",)"
    R"("tables_total":2,"tables_compared":2,"tables_failed":0,"tables_skipped":0,"source_rows":130000,)"
    R"("target_rows":129990,"missing":12,"differing":3,"extra":2,"drift":17,"in_sync":false,)"
    R"("before_sql":"SET FOREIGN_KEY_CHECKS=0","after_sql":"SET FOREIGN_KEY_CHECKS=1","excluded":4,)"
    R"("repaired_by":"rep_01J1","repaired_at":"2026-03-02T03:00:00Z","active_ms":29000,)"
    R"("tables":[)" + kComparedTable + "]}";

// Everything not passed in keeps its default. In particular reconciledBy stays unset, which
// canReconcile needs in order to return true.
Comparison comparisonWith(const std::string& state, std::int64_t drift, std::int64_t skipped, std::int64_t failed)
{
    Comparison c;
    c.state = state;
    c.drift = drift;
    c.tablesSkipped = skipped;
    c.tablesFailed = failed;
    return c;
}

} // namespace

TEST(Comparison, KeysAreStrictAndWrittenBackInOrder)
{
    checkRecordKeys<Comparison>(kComparison, {"started_at", "completed_at", "heartbeat_at", "reason", "detail",
                                              "before_sql", "after_sql", "excluded", "repaired_by", "repaired_at",
                                              "tables"});
    checkRecordKeys<ComparisonTable>(kComparedTable, {"started_at", "completed_at", "error"});
    checkRecordKeys<StartedComparison>(R"({"run_id":"cmp_02","tables":5})", {});
}

TEST(Comparison, DecodesARealisticReply)
{
    const auto c = DaemonClient::decodeBody<Comparison>(kComparison);
    EXPECT_EQ(c.id(), "cmp_01J0");
    // The member names differ from the wire: repaired_by and repaired_at fill reconciledBy and
    // reconciledAt.
    EXPECT_EQ(c.reconciledBy, "rep_01J1");
    EXPECT_EQ(c.reconciledAt, at("2026-03-02T03:00:00Z"));
    EXPECT_EQ(c.excludedRows(), 4);
    ASSERT_TRUE(c.tables);
    EXPECT_EQ(c.tables->front().differences, 17);
    EXPECT_EQ(c.tables->front().completedAt, at("2026-03-02T02:00:08.200Z"));

    auto j = nlohmann::json::parse(kComparison);
    // Without its key, the table list stays unset, whereas a missing excluded count reads as 0
    // through excludedRows().
    j.erase("tables");
    j.erase("excluded");
    const auto bare = DaemonClient::decodeBody<Comparison>(j.dump());
    EXPECT_FALSE(bare.tables);
    EXPECT_EQ(bare.excludedRows(), 0);
    // An empty array is a list that was sent, so it compares equal to an empty vector; an unset
    // optional would not.
    j["tables"] = nlohmann::json::array();
    EXPECT_EQ(DaemonClient::decodeBody<Comparison>(j.dump()).tables, std::vector<ComparisonTable>{});
    // The key may be absent, but a value that is present has to parse, or the whole record is
    // refused.
    j["repaired_at"] = "yesterday";
    EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeBody<Comparison>(j.dump()); }),
              "repaired_at: not an RFC 3339 timestamp: yesterday");
}

TEST(Comparison, SettledIncompleteAndComplete)
{
    struct Case {
        std::string state;
        std::int64_t skipped, failed;
        bool running, settled, complete, incomplete;
    };
    // Complete and incomplete are not opposites. A succeeded run with 1 skipped table is both, and
    // a cancelled run with no skipped or failed tables is neither. Skipped tables do not make a
    // run incomplete while it is still running, and unknown states such as queued are neither
    // running nor settled.
    const Case cases[] = {
        {"failed", 0, 1, false, true, false, true},
        {"running", 2, 0, true, false, false, false},
        {"succeeded", 0, 0, false, true, true, false},
        {"succeeded", 1, 0, false, true, true, true},
        {"cancelled", 0, 0, false, true, false, false},
        {"orphaned", 0, 0, false, true, false, false},
        {"skipped", 1, 0, false, false, false, false},
        {"queued", 0, 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        const Comparison run = comparisonWith(c.state, 0, c.skipped, c.failed);
        // The checks below print no state of their own, so the trace tells which row failed.
        SCOPED_TRACE(c.state);
        EXPECT_EQ(run.isRunning(), c.running);
        EXPECT_EQ(run.isSettled(), c.settled);
        EXPECT_EQ(run.isComplete(), c.complete);
        EXPECT_EQ(run.incomplete(), c.incomplete);
    }
}

TEST(Comparison, CanReconcileOnlyASucceededDriftingUnreconciledRun)
{
    // A drift of 1 is enough and 0 is not; the other arguments are the same in both calls.
    EXPECT_TRUE(comparisonWith("succeeded", 1, 0, 0).canReconcile());
    EXPECT_FALSE(comparisonWith("succeeded", 0, 0, 0).canReconcile());
    // A drift of 5 would qualify, so the state alone refuses these runs, including the one that
    // differs only by its capital letter.
    for (const char* state : {"running", "failed", "cancelled", "orphaned", "Succeeded"})
        EXPECT_FALSE(comparisonWith(state, 5, 0, 0).canReconcile()) << state;
    Comparison reconciled = comparisonWith("succeeded", 5, 0, 0);
    // Presence decides, not content: an empty text still marks the run as reconciled.
    reconciled.reconciledBy = "";
    EXPECT_FALSE(reconciled.canReconcile());
    reconciled.reconciledBy = "rep_1";
    EXPECT_FALSE(reconciled.canReconcile());

    auto j = nlohmann::json::parse(kComparison);
    // The fixture succeeded with a drift of 17, so repaired_by alone settles the answer. An empty
    // text decodes as present and blocks; null decodes as unset and allows.
    j["repaired_by"] = "";
    EXPECT_FALSE(DaemonClient::decodeBody<Comparison>(j.dump()).canReconcile());
    j["repaired_by"] = nullptr;
    EXPECT_TRUE(DaemonClient::decodeBody<Comparison>(j.dump()).canReconcile());
}

TEST(Comparison, WallSecondsAgainstTheGivenClock)
{
    Comparison c;
    // Without a start there is no duration, even though the completion time is known.
    c.completedAt = at("2026-03-02T02:00:30Z");
    EXPECT_FALSE(c.wallSeconds(at("2026-03-02T02:01:00Z")));
    // An unfinished run is measured up to the clock passed in, so the same record gives 1 second
    // and then 7.
    c.completedAt.reset();
    c.startedAt = at("2026-03-02T02:00:00Z");
    EXPECT_DOUBLE_EQ(*c.wallSeconds(at("2026-03-02T02:00:01Z")), 1.0);
    EXPECT_DOUBLE_EQ(*c.wallSeconds(at("2026-03-02T02:00:07Z")), 7.0);
    // Once completed, the run stays at 30 seconds although the given clock is three hours on.
    c.completedAt = at("2026-03-02T02:00:30Z");
    EXPECT_DOUBLE_EQ(*c.wallSeconds(at("2026-03-02T05:00:00Z")), 30.0);
}

TEST(ComparisonTable, SkippedAndFailed)
{
    struct Case {
        std::string state;
        bool skipped, failed;
    };
    const Case cases[] = {{"skipped", true, false}, {"failed", false, true}, {"succeeded", false, false}, {"Failed", false, false}};
    for (const auto& c : cases) {
        ComparisonTable t;
        t.state = c.state;
        EXPECT_EQ(t.wasSkipped(), c.skipped) << c.state;
        EXPECT_EQ(t.failed(), c.failed) << c.state;
    }
}

TEST(Comparison, EqualityTakesEveryField)
{
    const auto a = DaemonClient::decodeBody<Comparison>(kComparison);
    auto b = a;
    EXPECT_EQ(a, b);
    // The copy owns its own table list, so this edit leaves the first record alone and shows that
    // equality reaches into nested tables.
    b.tables->front().error.reset();
    EXPECT_NE(a, b);
    b = a;
    b.heartbeatAt = at("2026-03-02T02:00:30Z");
    EXPECT_NE(a, b);
}
