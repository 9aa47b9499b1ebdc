// What a change marks for the next save: a save writes the marked records, so a run started or stepped
// among many runs must mark that run alone, and a loop that only reads marks nothing. Driven without a
// server, on the state itself.

#include "engine/Engine.h"
#include "engine/runs/SnapshotStart.h"
#include "engine/runs/StartRuns.h"
#include "engine/sim/Simulations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

constexpr int kEarlierRuns = 40;

template <class List>
std::vector<std::string> marked(const List& list)
{
    return list.allChanged() ? std::vector<std::string>{"every record"} : list.changedKeys();
}

class StateMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (int i = 0; i < kEarlierRuns; ++i) {
            comparedWithDifferences();
            startReconciliation(engine, state, state.comparisons.back(), {});
            settle();
            startSnapshotRun(engine, state, snapshotStart());
            settle();
        }
        state.clearMarks();
    }

    /// A plan not compared yet: its first comparison finds the differences the simulated world starts with.
    const SavedPlan& nextPlan()
    {
        plan.id = "plan_" + std::to_string(++plans);
        plan.name = "Nightly " + std::to_string(plans);
        plan.sourceDatabase = "sales";
        plan.targetDatabase = "sales";
        TablePair p;
        p.sourceTable = p.targetTable = "customers";
        p.selected = true;
        p.rowEstimate = 1200;
        p.columns = {ColumnPair{"id", "id", true, true, "", "", "int(11)", "int(11)"},
                     ColumnPair{"name", "name", true, false, "", "", "varchar(255)", "varchar(255)"}};
        plan.mapping = Mapping{{p}};
        return plan;
    }

    /// Compares plans not compared yet until one settles with differences: now and then a world starts level.
    void comparedWithDifferences()
    {
        do {
            startComparison(engine, state, "prj_1", nextPlan(), {});
            settle();
        } while (std::as_const(state.comparisons).back().record.drift < 1);
    }

    void settle()
    {
        for (int i = 0; i < 100; ++i) {
            const bool moved = advanceComparisons(engine, state, 1.0) | advanceReconciliations(engine, state, 1.0)
                               | advanceSnapshots(engine, state, 1.0);
            if (!moved)
                return;
        }
    }

    SnapshotStart snapshotStart() const
    {
        SnapshotStart s;
        s.project = "prj_1";
        s.planID = plan.id;
        s.planName = plan.name;
        s.mode = "replace";
        s.tables = {SnapshotTableStart{"customers", "customers", 1200, std::nullopt}};
        return s;
    }

    QTemporaryDir folder;
    Engine engine{EngineOptions{"", folder.path().toStdString(), "", {}, 1.0, "file"}};
    EngineState state;
    SavedPlan plan;
    int plans = 0;
};

TEST_F(StateMarks, ALoopThatOnlyReadsMarksNothing)
{
    std::size_t seen = 0;
    for (const auto& e : state.comparisons) // a non-const list, read
        seen += e.record.runID.empty() ? 0 : 1;
    EXPECT_EQ(seen, std::size_t(kEarlierRuns));
    EXPECT_FALSE(state.hasChanges());
}

TEST_F(StateMarks, ARunStartedOrSteppedAmongManyMarksItselfAlone)
{
    const std::string compared = startComparison(engine, state, "prj_1", nextPlan(), {});
    EXPECT_EQ(marked(state.comparisons), std::vector<std::string>{compared}) << "starting a comparison";
    EXPECT_TRUE(marked(state.snapshots).empty());
    state.clearMarks();

    settle();
    EXPECT_EQ(marked(state.comparisons), std::vector<std::string>{compared}) << "its steps";
    state.clearMarks();

    if (std::as_const(state.comparisons).back().record.drift < 1) {
        comparedWithDifferences();
        state.clearMarks();
    }
    const std::string reconciled = startReconciliation(engine, state, state.comparisons.back(), {});
    EXPECT_EQ(marked(state.reconciliations), std::vector<std::string>{reconciled}) << "starting a reconciliation";
    EXPECT_LE(marked(state.comparisons).size(), 1u) << "the reconciled comparison at most";
    state.clearMarks();

    const std::string copied = startSnapshotRun(engine, state, snapshotStart()).runID;
    EXPECT_EQ(marked(state.snapshots), std::vector<std::string>{copied}) << "starting a snapshot";
    EXPECT_TRUE(marked(state.comparisons).empty());
    EXPECT_TRUE(marked(state.reconciliations).empty());
}

} // namespace
} // namespace pindrel::engine
