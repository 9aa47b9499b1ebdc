// An engine stopped while it works and started again: the streams it followed go on from their saved
// position, and the runs it had in hand are settled at the start, so that nothing is left unverifiable.

#include "tests/engine/EngineProcess.h"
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

constexpr const char* kCutShort = "The engine that ran it stopped before it finished.";

TEST(EngineRestart, StreamsItFollowedGoOnAndRunsItHadInHandAreSettledAtTheStart)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const std::string& plan = ready.plan.id;
    const std::string& project = ready.project.id;
    // At full speed: a comparison to reconcile, then a copy (which levels what it copies) and a stream
    // following from it that has applied rows.
    const Comparison found =
        settledComparison(client, startComparison(client, plan, project, std::nullopt).runID, project);
    ASSERT_GE(found.drift, 1);
    const auto copied = startSnapshot(client, plan, project, true, std::nullopt, std::nullopt);
    ASSERT_TRUE(eventually([&] { return snapshot(client, copied.runID).state == "succeeded"; }));
    startStream(client, plan, project, false, false);
    ASSERT_TRUE(eventually([&] { return streams(client, project).at(0).rowsApplied > 0; }));
    const CDCStream before = streams(client, project).at(0);
    ASSERT_EQ(engine.stop(), 0);

    // Slowed down, so that no cycle runs before the checks and every run is still in hand at the next stop.
    engine.setSimSpeed(0.1);
    ASSERT_TRUE(engine.start());
    const CDCStream following = streams(client, project).at(0);
    EXPECT_TRUE(following.isFollowing()) << "it is not stranded";
    EXPECT_EQ(following.runID, before.runID);
    EXPECT_GE(following.binlogOffset, before.binlogOffset);
    EXPECT_FALSE(following.currentTable) << "the work in hand when the engine stopped is over";
    auto working = activity(client);
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(working[0].kind, "cdc");
    EXPECT_EQ(working[0].table, "") << "no table is named before one is being applied";
    const auto events = streamEvents(client, plan);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const CDCEvent& e) {
        return e.type == "resumed" && e.message.find(following.position()) != std::string::npos;
    })) << "the history says where it went on from";

    const std::string copying = startSnapshot(client, plan, project, true, std::nullopt, std::nullopt).runID;
    const std::string comparing = startComparison(client, plan, project, std::nullopt).runID;
    const std::string reconciling = applyComparison(client, found.runID, project, false, {}, std::nullopt,
                                                    std::nullopt).runID;
    ASSERT_EQ(status(client).liveRuns, 4);
    ASSERT_EQ(engine.stop(), 0);

    engine.setSimSpeed(50);
    ASSERT_TRUE(engine.start());
    const DaemonStatus started = status(client);
    EXPECT_EQ(started.stuckRuns, 0) << "no run is left that cannot be verified";
    EXPECT_EQ(started.liveRuns, 1);
    EXPECT_EQ(started.engine, "running");
    const CDCStream resumed = streams(client, project).at(0);
    EXPECT_TRUE(resumed.isFollowing());
    EXPECT_TRUE(eventually([&] { return streams(client, project).at(0).cycles > resumed.cycles; }))
        << "it reads on";
    working = activity(client);
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(working[0].kind, "cdc");

    const SnapshotRun copy = snapshot(client, copying);
    const Comparison comparison = pindrel::comparison(client, comparing, project);
    const Reconciliation reconciliation = pindrel::reconciliation(client, reconciling, project);
    EXPECT_EQ(copy.state, "orphaned");
    EXPECT_EQ(comparison.state, "orphaned");
    EXPECT_EQ(reconciliation.state, "orphaned");
    EXPECT_EQ(copy.reason.value_or(""), kCutShort);
    EXPECT_EQ(comparison.reason.value_or(""), kCutShort);
    EXPECT_EQ(reconciliation.reason.value_or(""), kCutShort);
    EXPECT_TRUE(copy.completedAt && comparison.completedAt && reconciliation.completedAt);
    EXPECT_TRUE(copy.resumable()) << "a copy cut short goes on when the user resumes it";
}

} // namespace
} // namespace pindrel::test
