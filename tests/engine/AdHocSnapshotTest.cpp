// Ad hoc snapshots against the real engine: the preflight of two endpoints, the typed confirmation a
// destructive copy needs, requests that cannot run, and a run watched to its end.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/snapshots/AdHocSnapshotRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"

#include <gtest/gtest.h>

#include <functional>

namespace pindrel::test {
namespace {

// Each test gets its own engine and a request copying "sales" on the source to "sales" on the
// target; tests then change only the fields they are about.
class AdHocSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running against an engine that is not up.
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
        request.sourceConnectionID = ready.source.id;
        request.sourceDatabase = "sales";
        request.targetConnectionID = ready.target.id;
        request.targetDatabase = "sales";
    }

    EngineProcess engine;
    // Members are initialised in declaration order, so the engine must stay above the client,
    // which takes its socket path before SetUp starts the process.
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
    AdHocSnapshotRequest request;
};

TEST_F(AdHocSnapshotTest, CopyIntoANewDatabaseRunsToSucceededAsARunWithoutPlan)
{
    request.targetDatabase = "sales_copy";
    request.createDatabase = true;
    request.mode = SnapshotMode::append;
    request.tables = {"customers", "orders"};

    // The preflight and the start below take the same request, so what the preflight promises can
    // be held against what the run does.
    const AdHocPreflight p = adHocPreflight(client, request, ready.project.id);
    EXPECT_TRUE(p.runnable);
    EXPECT_FALSE(p.problem);
    EXPECT_FALSE(p.targetExists);
    EXPECT_FALSE(p.destructive);
    EXPECT_EQ(p.mode, "append");
    EXPECT_EQ(p.sourceConnection, "Primary");
    ASSERT_TRUE(p.tables);
    ASSERT_EQ(p.tables->size(), 2u);
    EXPECT_EQ((*p.tables)[0].table, "customers");
    // The total is the sum of the per-table estimates, and the finished run must report exactly
    // that many rows copied.
    EXPECT_EQ(p.rowsEstimated, (*p.tables)[0].rowEstimate + (*p.tables)[1].rowEstimate);

    const StartedSnapshot started = startAdHocSnapshot(client, request, ready.project.id);
    EXPECT_EQ(started.tables, 2);
    EXPECT_EQ(started.mode, "append");
    SnapshotRun run = snapshot(client, started.runID);
    EXPECT_TRUE(run.planID.empty());
    // The lambda assigns each reading to run, so the checks that follow see the settled record and
    // not the first one.
    ASSERT_TRUE(eventually([&] { return (run = snapshot(client, started.runID)).isSettled(); }));
    EXPECT_EQ(run.state, "succeeded");
    EXPECT_EQ(run.rowsCopied, p.rowsEstimated);
    EXPECT_FALSE(run.followable);
    EXPECT_TRUE(run.followProblem);

    // The target now has the database, holding the copied tables.
    const AdHocPreflight again = adHocPreflight(client, request, ready.project.id);
    EXPECT_TRUE(again.targetExists);
    ASSERT_TRUE(again.tables);
    // Same request, second preflight: the tables it is about to write are now found on the target.
    for (const auto& t : *again.tables)
        EXPECT_TRUE(t.targetExists) << t.table;

    // Naming it and clearing the name gives back the run's own default name.
    const std::string defaultName = run.name;
    // The default name is read from the run, not spelled out here, so the test does not depend on
    // how it is worded.
    EXPECT_FALSE(defaultName.empty());
    EXPECT_EQ(nameSnapshot(client, started.runID, ready.project.id, "Copy for QA").name, "Copy for QA");
    const SnapshotRun unnamed = nameSnapshot(client, started.runID, ready.project.id, "");
    EXPECT_EQ(unnamed.name, defaultName);
    EXPECT_FALSE(unnamed.named);
}

TEST_F(AdHocSnapshotTest, DestructiveCopyStartsOnlyWithTheTargetTypedExactly)
{
    // Replacing drops tables that the existing target database already holds, which is what makes
    // this copy destructive, unlike the append into a new database.
    request.mode = SnapshotMode::replace;
    const AdHocPreflight p = adHocPreflight(client, request, ready.project.id);
    ASSERT_TRUE(p.runnable);
    EXPECT_TRUE(p.destructive);
    EXPECT_GT(p.tablesDropped, 0);
    EXPECT_EQ(p.targetIdentifier, ready.target.username + "@127.0.0.1:1");

    request.confirm = "";
    EXPECT_EQ(refusal([&] { startAdHocSnapshot(client, request, ready.project.id); }), "confirmation_mismatch");
    // One trailing space is enough for a mismatch: the typed text is compared without trimming.
    request.confirm = p.targetIdentifier + " ";
    EXPECT_EQ(refusal([&] { startAdHocSnapshot(client, request, ready.project.id); }), "confirmation_mismatch");
    // Both refusals happened before a run was recorded, so the project's list is still empty.
    EXPECT_TRUE(snapshots(client, ready.project.id).empty());

    request.confirm = p.targetIdentifier;
    // The empty code means that the start was not refused.
    EXPECT_EQ(refusal([&] { startAdHocSnapshot(client, request, ready.project.id); }), "");
}

TEST_F(AdHocSnapshotTest, RequestsThatCannotRunSayWhyAndStartNothing)
{
    struct Case {
        const char* what;
        std::function<void(AdHocSnapshotRequest&)> change;
    };
    const std::vector<Case> cases = {
        {"onto itself", [&](AdHocSnapshotRequest& r) { r.targetConnectionID = r.sourceConnectionID; }},
        {"missing target database", [](AdHocSnapshotRequest& r) { r.targetDatabase = "nowhere"; }},
        {"only unknown tables", [](AdHocSnapshotRequest& r) { r.tables = {"no_such_table"}; }},
    };
    for (const auto& c : cases) {
        // Each case changes a fresh copy, so that one case's fault does not carry over into the
        // next.
        AdHocSnapshotRequest r = request;
        r.mode = SnapshotMode::append;
        c.change(r);
        const AdHocPreflight p = adHocPreflight(client, r, ready.project.id);
        // The preflight answers normally and carries the reason in problem, whereas starting the
        // same request is refused outright.
        EXPECT_FALSE(p.runnable) << c.what;
        EXPECT_TRUE(p.problem) << c.what;
        EXPECT_EQ(refusal([&] { startAdHocSnapshot(client, r, ready.project.id); }), "not_runnable") << c.what;
    }
    EXPECT_TRUE(snapshots(client, ready.project.id).empty());

    // Adding and updating needs a key to match rows: a keyless table is blocked, the others are not.
    request.mode = SnapshotMode::append;
    request.tables = {"customers", "audit_log"};
    const AdHocPreflight p = adHocPreflight(client, request, ready.project.id);
    ASSERT_TRUE(p.tables);
    // The answer lists tables in the order requested: index 0 is customers, index 1 the keyless
    // audit_log.
    EXPECT_FALSE((*p.tables)[0].blocked);
    EXPECT_TRUE((*p.tables)[1].blocked);
    EXPECT_FALSE((*p.tables)[1].hasKey);
    // One blocked table does not stop the request as long as another can be copied.
    EXPECT_TRUE(p.runnable);

    // A missing source database makes the preflight itself fail, while a missing target database
    // above is only reported as a problem.
    request.sourceDatabase = "nowhere";
    EXPECT_EQ(refusal([&] { adHocPreflight(client, request, ready.project.id); }), "database_not_found");
}

} // namespace
} // namespace pindrel::test
