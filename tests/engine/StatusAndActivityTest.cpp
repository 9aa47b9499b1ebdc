// The engine's status and its work list tell the same runs: while anything runs (a snapshot, the change
// capture that follows it, a comparison, a reconciliation) the status says "running" with as many live
// runs as the work list has lines, and a copying line names the table being copied now. A following
// stream that applies rows says how fast its last cycle applied them.
#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"

#include "client/activity/ActivityRoutes.h"
#include "client/cdc/CDCRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "client/status/StatusRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

class StatusAndActivity : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
    }

    /// Reads both and checks that they agree; the work read.
    std::vector<EngineActivity> agreeing(const std::string& when)
    {
        const DaemonStatus told = status(client);
        const std::vector<EngineActivity> work = activity(client);
        EXPECT_EQ(told.liveRuns, static_cast<std::int64_t>(work.size())) << when;
        EXPECT_EQ(told.engine, work.empty() ? "idle" : "running") << when;
        return work;
    }

    SteppedEngine engine;
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
};

TEST_F(StatusAndActivity, TellTheSameRunsWhileEachKindRuns)
{
    const auto copy = startSnapshot(client, ready.plan.id, ready.project.id, true, std::nullopt,
                                    FollowAfterSnapshot(false, false));
    int copyingReads = 0;
    ASSERT_TRUE(eventually([&] {
        const auto work = agreeing("copying");
        const SnapshotRun run = snapshot(client, copy.runID);
        if (run.state != "running")
            return true;
        for (const auto& line : work) {
            if (line.runID != copy.runID)
                continue;
            ++copyingReads;
            const auto& tables = *run.tables;
            const auto named = std::find_if(tables.begin(), tables.end(),
                                            [&](const SnapshotRunTable& t) { return t.sourceTable == line.table; });
            EXPECT_NE(named, tables.end()) << line.table;
            if (named != tables.end()) {
                EXPECT_EQ(named->state, "copying") << line.table << " is named while it is " << named->state;
            }
        }
        return false;
    }));
    EXPECT_GT(copyingReads, 0);

    ASSERT_TRUE(eventually([&] { return !streams(client, ready.project.id).empty(); }));
    const auto following = agreeing("following");
    ASSERT_EQ(following.size(), 1u);
    EXPECT_EQ(following.front().kind, "cdc");

    // The copy levelled the target; the deletes the stream may not apply are what still differs.
    ASSERT_TRUE(eventually([&] { return !skippedDeletesFound(client, ready.plan).empty(); }));
    const std::string compared = startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID;
    ASSERT_TRUE(eventually([&] {
        agreeing("comparing");
        return comparison(client, compared, ready.project.id).isSettled();
    }));
    ASSERT_GE(comparison(client, compared, ready.project.id).extra, 1);

    const auto repair = applyComparison(client, compared, ready.project.id, true, {}, std::nullopt, std::nullopt);
    int repairReads = 0;
    ASSERT_TRUE(eventually([&] {
        const auto work = agreeing("reconciling");
        repairReads += static_cast<int>(std::count_if(work.begin(), work.end(),
                                                      [&](const EngineActivity& a) { return a.runID == repair.runID; }));
        return reconciliation(client, repair.runID, ready.project.id).isSettled();
    }));
    EXPECT_GT(repairReads, 0) << "a reconciliation that ran was never in the work list";
}

TEST_F(StatusAndActivity, AFollowingStreamThatAppliesRowsSaysHowFast)
{
    startSnapshot(client, ready.plan.id, ready.project.id, true, std::nullopt, FollowAfterSnapshot(true, false));
    ASSERT_TRUE(eventually([&] { return !streams(client, ready.project.id).empty(); }));
    std::int64_t applied = streams(client, ready.project.id).at(0).rowsApplied;
    int steps = 0;
    int withoutRate = 0;
    // Every step in which rows were applied: the rate of the cycle that applied them.
    while (steps < 40) {
        engine.advance(500ms);
        ++steps;
        const CDCStream s = streams(client, ready.project.id).at(0);
        if (s.rowsApplied > applied && !s.lastCycleRate())
            ++withoutRate;
        applied = s.rowsApplied;
    }
    EXPECT_GT(applied, 0);
    EXPECT_EQ(withoutRate, 0) << "steps that applied rows but showed no rate";
}

} // namespace
} // namespace pindrel::test
