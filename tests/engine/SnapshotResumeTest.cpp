// A plan's stopped copy picked up again by a new start that names it.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/core/DaemonClient.h"
#include "client/snapshots/SnapshotRoutes.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

TEST(SnapshotResume, ANewStartGoesOnFromWhereTheStoppedRunEnded)
{
    EngineProcess engine;
    engine.setSimSpeed(1); // slow enough to stop the copy halfway
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const std::string& project = ready.project.id;

    const StartedSnapshot first = startSnapshot(client, ready.plan.id, project, true, std::nullopt, std::nullopt);
    ASSERT_TRUE(eventually([&] { return snapshot(client, first.runID).rowsCopied > 0; }));
    cancelSnapshot(client, first.runID);
    const SnapshotRun stopped = snapshot(client, first.runID);
    ASSERT_EQ(stopped.state, "cancelled");
    ASSERT_LT(stopped.rowsCopied, stopped.rowsEstimated);

    EXPECT_EQ(refusal([&] { startSnapshot(client, ready.plan.id, project, true, std::string("snap_unknown"), std::nullopt); }),
              "run_not_found");

    const StartedSnapshot resumed = startSnapshot(client, ready.plan.id, project, true, first.runID, std::nullopt);
    const SnapshotRun goingOn = snapshot(client, resumed.runID);
    EXPECT_GE(goingOn.rowsCopied, stopped.rowsCopied);
    ASSERT_TRUE(goingOn.tables);
    ASSERT_TRUE(stopped.tables);
    for (std::size_t i = 0; i < stopped.tables->size(); ++i) {
        if ((*stopped.tables)[i].rowsCopied > 0) {
            EXPECT_FALSE((*goingOn.tables)[i].cleared) << "a table already partly copied is emptied again";
        }
    }
    cancelSnapshot(client, resumed.runID);

    // While a copy of the plan runs, no second start is taken, resuming or not.
    const StartedSnapshot third = startSnapshot(client, ready.plan.id, project, true, std::nullopt, std::nullopt);
    EXPECT_EQ(refusal([&] { startSnapshot(client, ready.plan.id, project, true, third.runID, std::nullopt); }),
              "snapshot_running");
}

} // namespace
} // namespace pindrel::test
