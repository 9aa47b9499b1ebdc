// The real client against the real engine: projects, connections, a plan from a preview, the
// configuration, and state kept across a restart.

#include "tests/engine/EngineProcess.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonClient.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "client/status/StatusRoutes.h"
#include "tests/support/WaitLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pindrel::test {
namespace {

// Walks through the routes in the order a user would need them, as each step uses ids from the one
// before: project, connections, preview, plan, then a copy after the restart.
TEST(EngineRoutes, ProjectConnectionAndPlanFromPreviewSurviveARestart)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());

    const auto config = effectiveConfiguration(client);
    // Key and value must match in the same entry, which shows that the engine took its state
    // folder from the test's environment.
    bool stateDirReported = false;
    for (const auto& e : config)
        stateDirReported = stateDirReported || (e.key == "PINDREL_STATE_DIR" && e.value == engine.stateDir());
    EXPECT_TRUE(stateDirReported);

    const DaemonProject project = createProject(client, "Warehouse");
    ConnectionDraft draft;
    draft.name = "Primary";
    draft.host = "127.0.0.1";
    draft.port = 1; // nothing listens there: the probe fails, the connection is still kept
    draft.password = "secret";
    const DaemonConnection source = createConnection(client, draft, project.id);
    EXPECT_TRUE(source.hasPassword);
    // The validation is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(source.validation);
    EXPECT_FALSE(source.validation->ok);
    // The draft is used again, so the target has the same host, port and password as the source;
    // only the name and the role change.
    draft.name = "Replica";
    draft.role = ConnectionRole::target;
    const DaemonConnection target = createConnection(client, draft, project.id);

    // Neither connection could be reached, yet the preview must offer pairs, because the plan is
    // built from them.
    const MappingPreview preview = previewMapping(client, source.id, "sales", target.id, "sales");
    ASSERT_FALSE(preview.mapping.pairs.empty());
    const SavedPlan saved = createPlan(client, project.id, "Nightly", source.id, "sales", target.id, "sales",
                                      preview.mapping);
    EXPECT_EQ(plans(client, project.id).size(), 1u);

    ASSERT_EQ(engine.stop(), 0);
    // The new process uses the same socket path and state folder, so the client stays usable and
    // whatever it lists now was read back from saved state.
    ASSERT_TRUE(engine.start());
    const auto listed = projects(client);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].connections, 2);
    EXPECT_EQ(listed[0].plans, 1);
    EXPECT_EQ(connection(client, source.id).name, "Primary");
    EXPECT_EQ(plan(client, saved.id).name, "Nightly");

    const StartedSnapshot started = startSnapshot(client, saved.id, project.id, true, std::nullopt, std::nullopt);
    EXPECT_GT(started.tables, 0);
    SnapshotRun run = snapshot(client, started.runID);
    // The run is read again every 100 ms until it leaves the running state. The deadline turns a
    // run that never ends into a failed check below instead of a test that hangs.
    for (const auto until = std::chrono::steady_clock::now() + kWaitLimit;
         run.state == "running" && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        run = snapshot(client, started.runID);
    }
    EXPECT_EQ(run.state, "succeeded");
    EXPECT_TRUE(run.liveHere);
    EXPECT_EQ(run.rowsCopied, run.rowsEstimated);

    // The project still holds two connections, so the deletion must be refused. Without the
    // failure in the try block, a deletion that went through would pass unnoticed.
    try {
        deleteProject(client, project.id);
        ADD_FAILURE() << "a project with connections was deleted";
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
        EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.code, "project_not_empty");
    }
}

} // namespace
} // namespace pindrel::test
