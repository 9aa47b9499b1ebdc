// The projects list as the engine keeps its text between reads: every change of a project, and every
// record that comes to a project or goes, shows at the next read.

#include "tests/engine/EngineTesting.h"
#include "tests/engine/SteppedEngine.h"

#include "client/comparisons/ComparisonRoutes.h"
#include "client/connections/ConnectionRoutes.h"
#include "client/projects/ProjectRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pindrel::test {
namespace {

// Works with two projects: one holds a plan and gains and loses a run, the other gains and loses a
// connection and is then renamed, archived and deleted. Each count is checked on the way up and on
// the way down, so a list kept too long fails at the step that should have renewed it.
TEST(ProjectList, EachReadShowsEveryChangeOfAProjectAndOfWhatItHolds)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const DaemonProject other = createProject(client, "Other");
    // Reads the whole list anew and returns a copy, since the list itself ends with the call. A
    // missing project records a failure and yields an empty one, so the test goes on without
    // following an end iterator.
    const auto listed = [&](const std::string& id) {
        const auto all = projects(client);
        const auto found = std::find_if(all.begin(), all.end(), [&](const DaemonProject& p) { return p.id == id; });
        EXPECT_NE(found, all.end()) << id;
        return found == all.end() ? DaemonProject{} : *found;
    };
    EXPECT_EQ(listed(ready.project.id).connections, 2);
    EXPECT_EQ(listed(ready.project.id).plans, 1);
    EXPECT_EQ(listed(other.id).connections, 0);

    const std::string run = startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID;
    EXPECT_EQ(listed(ready.project.id).runs, 1) << "a run that comes";
    // The run is left to settle before it is deleted, so the delete does not meet a run still at
    // work.
    settledComparison(client, run, ready.project.id);
    deleteComparison(client, run, ready.project.id);
    EXPECT_EQ(listed(ready.project.id).runs, 0) << "a run that goes";

    ConnectionDraft draft;
    draft.name = "Spare";
    draft.host = "127.0.0.1";
    draft.port = 1;
    const DaemonConnection spare = createConnection(client, draft, other.id);
    EXPECT_EQ(listed(other.id).connections, 1) << "a connection that comes";
    deleteConnection(client, spare.id);
    EXPECT_EQ(listed(other.id).connections, 0) << "a connection that goes";

    renameProject(client, other.id, "Renamed");
    EXPECT_EQ(listed(other.id).name, "Renamed");
    setProjectArchived(client, other.id, true);
    EXPECT_TRUE(listed(other.id).isArchived());
    openProject(client, ready.project.id);
    EXPECT_TRUE(listed(ready.project.id).lastOpenedAt);
    deleteProject(client, other.id);
    // Only the project made by makeReadyPlan is left.
    EXPECT_EQ(projects(client).size(), 1u);
}

} // namespace
} // namespace pindrel::test
