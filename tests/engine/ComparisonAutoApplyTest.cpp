// A comparison that writes what it finds once it settles (as schedules ask): within the row limit it
// starts a reconciliation that never deletes; beyond it, nothing is written and the run says why.
// Driven step by step through the simulation, without a server.

#include "engine/Engine.h"
#include "engine/runs/StartRuns.h"
#include "engine/sim/Simulations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

// Builds a selected table with two columns: key decides whether "id" is a key column, and cast
// applies to "name" only. An empty cast means the value is copied as it is.
TablePair pair(const std::string& table, const std::string& cast, bool key)
{
    TablePair p;
    p.sourceTable = table;
    p.targetTable = table;
    p.selected = true;
    p.rowEstimate = 1200;
    p.columns = {ColumnPair{"id", "id", true, key, "", "", "int(11)", "int(11)"},
                 ColumnPair{"name", "name", true, false, "", cast, "varchar(255)", "varchar(255)"}};
    return p;
}

// The engine and its state live inside the test, and simulated time moves only when a test calls
// an advance function.
class ComparisonAutoApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        plan.id = "plan_auto";
        plan.name = "Nightly";
        plan.sourceDatabase = "sales";
        plan.targetDatabase = "sales";
        // One table for each outcome: customers can be compared, orders casts a column, and
        // audit_log has no key.
        plan.mapping = Mapping{{pair("customers", "", true), pair("orders", "char(20)", true), pair("audit_log", "", false)}};
    }

    // Starts an auto-applying comparison with the given row limit and steps it until it leaves
    // "running". The result refers into the state, so tests that go on to change the state take a
    // copy.
    Comparison& compare(std::int64_t limit)
    {
        ComparisonStart start;
        start.autoApply = true;
        start.maxPlannedRows = limit;
        start.scheduleID = "sched_1";
        const std::string id = startComparison(engine, state, "prj_1", plan, start);
        // The cap of 100 steps makes a comparison that never settles fail the caller's checks
        // instead of hanging the test.
        for (int i = 0; i < 100 && state.comparisons.back().record.state == "running"; ++i)
            advanceComparisons(engine, state, 1.0);
        EXPECT_EQ(state.comparisons.back().record.runID, id);
        return state.comparisons.back().record;
    }

    QTemporaryDir folder;
    // Uses the folder's path, so the folder must be declared first.
    Engine engine{EngineOptions{"", folder.path().toStdString(), "", {}, 1.0, "file"}};
    EngineState state;
    SavedPlan plan;
};

TEST_F(ComparisonAutoApply, TablesTheTargetIsMeantToDifferInOrCannotMatchAreSkipped)
{
    const Comparison& run = compare(100000);
    ASSERT_EQ(run.state, "succeeded");
    ASSERT_TRUE(run.tables && run.tables->size() == 3);
    EXPECT_EQ((*run.tables)[0].state, "succeeded");
    EXPECT_EQ((*run.tables)[1].state, "skipped");
    EXPECT_NE((*run.tables)[1].error->find("casts or computes"), std::string::npos);
    EXPECT_EQ((*run.tables)[2].state, "skipped");
    EXPECT_NE((*run.tables)[2].error->find("no key columns"), std::string::npos);
    // Skipped tables do not fail the run: it ends as "succeeded" but counts as incomplete.
    EXPECT_EQ(run.tablesSkipped, 2);
    EXPECT_TRUE(run.incomplete());
}

TEST_F(ComparisonAutoApply, WithinTheLimitTheDifferencesAreWrittenWithoutDeletes)
{
    const Comparison run = compare(100000);
    const ComparisonTable& table = run.tables->front();
    // With no difference found, the checks on written rows would prove nothing. The first table is
    // enough, since the other two are skipped.
    ASSERT_GT(table.missing + table.differing, 0);
    ASSERT_EQ(state.reconciliations.size(), 1u);
    // The link runs both ways: the comparison names its reconciliation here, and the
    // reconciliation names the comparison below.
    EXPECT_EQ(run.reconciledBy, state.reconciliations[0].record.runID);

    // The comparison only starts the reconciliation, which needs its own steps to finish.
    for (int i = 0; i < 1000 && state.reconciliations[0].record.state == "running"; ++i)
        advanceReconciliations(engine, state, 1.0);
    const Reconciliation& written = state.reconciliations[0].record;
    EXPECT_EQ(written.state, "succeeded");
    EXPECT_FALSE(written.allowedDeletes);
    EXPECT_FALSE(written.wroteScript());
    EXPECT_EQ(written.comparedRunID, run.runID);
    // Missing rows become inserts and differing rows become updates; rows that exist only on the
    // target are left alone.
    EXPECT_EQ(written.inserted, table.missing);
    EXPECT_EQ(written.updated, table.differing);
    EXPECT_EQ(written.deleted, 0);
}

TEST_F(ComparisonAutoApply, BeyondTheLimitNothingIsWrittenAndTheRunSaysWhy)
{
    const Comparison run = compare(1);
    // Extra rows are not counted, because an automatic reconciliation would not delete them. With
    // 3 missing and 4 differing rows, the message must name 7.
    const std::int64_t planned = run.missing + run.differing;
    EXPECT_TRUE(state.reconciliations.empty());
    // Nothing was started, so there is no reconciliation to name, but the comparison itself
    // remains usable.
    EXPECT_FALSE(run.reconciledBy);
    EXPECT_TRUE(run.canReconcile()) << "the user may still reconcile it";
    EXPECT_EQ(run.detail, "Nothing was written: " + std::to_string(planned)
                              + " rows would change, more than the limit of 1.");
}

} // namespace
} // namespace pindrel::engine
