/*
 * Checks the reconciliation run, its per-table entries and the reply to starting a run: which keys
 * they accept, how they are written, what they derive and how they compare. The JSON texts are
 * shared constants. The test of derived values changes one decoded run step by step, so its order
 * matters.
 */
#include "records/reconciliationruns/Reconciliation.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// This string has to be defined before the run below, which copies its text while being
// initialised.
const std::string kReconciledTable = R"({"source_table":"order_items","target_table":"order_items","state":"succeeded",)"
                           R"("source_rows":52000,"target_rows":51980,"inserted":20,"updated":4,"deleted":0,)"
                           R"("changes":24,"attempts":2,"active_ms":3100,"started_at":"2026-03-02T03:00:01Z",)"
                           R"("completed_at":"2026-03-02T03:00:04.100Z","error":"Refused at first by fk_order."})";

// The run has state "succeeded" but settled false, a mix the derived-values test needs to tell the
// flag from isSettled().
const std::string kReconciliationRun =
    R"({"run_id":"rep_01J1","plan_id":"plan_orders","plan_name":"Orders to warehouse","name":"Fix after import",)"
    R"("state":"succeeded","live_here":false,"source_database":"shop","target_database":"warehouse",)"
    R"("compared_run_id":"cmp_01J0","allowed_deletes":true,"script_path":"/home/ada/fix.sql",)"
    R"("started_at":"2026-03-02T03:00:00Z","completed_at":"2026-03-02T03:00:05Z",)"
    R"("heartbeat_at":"2026-03-02T03:00:05Z","reason":"finished","detail":"1 table reconciled",)"
    R"("remedy":"Compare again to confirm.","tables_total":2,"tables_repaired":1,"tables_failed":0,)"
    R"("tables_skipped":1,"inserted":20,"updated":4,"deleted":0,"changes":24,"settled":false,"active_ms":4800,)"
    R"("tables":[)" + kReconciledTable + "]}";

} // namespace

TEST(Reconciliation, KeysAreStrictAndWrittenBackInOrder)
{
    checkRecordKeys<Reconciliation>(kReconciliationRun, {"compared_run_id", "script_path", "started_at", "completed_at",
                                           "heartbeat_at", "reason", "detail", "remedy", "tables"});
    checkRecordKeys<ReconciliationTable>(kReconciledTable, {"started_at", "completed_at", "error"});
    // The empty list means that this reply has no optional keys.
    checkRecordKeys<StartedReconciliation>(R"({"run_id":"rep_2","tables":3,"allow_deletes":false})", {});
}

TEST(Reconciliation, TheTableCountTravelsAsRepaired)
{
    const auto run = DaemonClient::decodeBody<Reconciliation>(kReconciliationRun);
    EXPECT_EQ(run.tablesReconciled, 1);
    EXPECT_EQ(run.comparedRunID, "cmp_01J0");
    EXPECT_EQ(run.tables->front().attempts, 2);
    // The field is called tablesReconciled, but its JSON key is tables_repaired. Sending the count
    // as tables_reconciled does not help: decoding still fails on the missing key.
    auto j = nlohmann::json::parse(kReconciliationRun);
    j.erase("tables_repaired");
    j["tables_reconciled"] = 1;
    EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeBody<Reconciliation>(j.dump()); }),
              "the required key \"tables_repaired\" is missing");
}

TEST(Reconciliation, DerivedValues)
{
    auto run = DaemonClient::decodeBody<Reconciliation>(kReconciliationRun);
    // "settled" is the engine's word on the outcome; isSettled looks only at the state.
    EXPECT_FALSE(run.settled);
    EXPECT_TRUE(run.isSettled());
    EXPECT_FALSE(run.isRunning());
    EXPECT_TRUE(run.wroteScript());
    // An empty path counts as no script, the same as an absent one.
    run.scriptPath = "";
    EXPECT_FALSE(run.wroteScript());
    run.scriptPath.reset();
    EXPECT_FALSE(run.wroteScript());
    run.scriptPath = "x.sql";
    run.state = "running";
    // A script counts as written even while the run is going, since the path alone decides it.
    EXPECT_TRUE(run.wroteScript());
    EXPECT_TRUE(run.isRunning());
    EXPECT_FALSE(run.isSettled());
    for (const char* state : {"failed", "cancelled", "orphaned"}) {
        run.state = state;
        EXPECT_TRUE(run.isSettled()) << state;
    }
    // An unknown state is neither running nor settled, so isSettled() is not simply the opposite
    // of isRunning().
    run.state = "reconciling";
    EXPECT_FALSE(run.isSettled() || run.isRunning());

    // With a completion time the argument is ignored: 03:00:00 to 03:00:05 is 5 seconds, although
    // "now" is 09:00. Without one the given time is the end, which makes 12 seconds, and without a
    // start there is no duration.
    EXPECT_DOUBLE_EQ(*run.wallSeconds(at("2026-03-02T09:00:00Z")), 5.0);
    run.completedAt.reset();
    EXPECT_DOUBLE_EQ(*run.wallSeconds(at("2026-03-02T03:00:12Z")), 12.0);
    run.startedAt.reset();
    EXPECT_FALSE(run.wallSeconds(at("2026-03-02T03:00:12Z")));

    ReconciliationTable t;
    t.state = "failed";
    EXPECT_TRUE(t.failed());
    t.state = "skipped";
    EXPECT_FALSE(t.failed());
}

TEST(Reconciliation, EqualityTakesEveryField)
{
    const auto a = DaemonClient::decodeBody<Reconciliation>(kReconciliationRun);
    auto b = a;
    EXPECT_EQ(a, b);
    // Changes one number deep inside the table list, so equality has to compare the nested entries
    // too, and the copy must not share them with the original.
    b.tables->front().attempts = 1;
    EXPECT_NE(a, b);
}
