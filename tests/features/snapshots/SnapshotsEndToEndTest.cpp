// The Snapshots screen against the real stand-in engine: an ad hoc copy set up and started through the
// wizard's model (the owner check doubled), followed until it succeeds, listed, renamed; a copy stopped,
// resumed and deleted through the screen's model.
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/snapshots/AdHocSnapshotRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "features/snapshots/wizard/NewSnapshotModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/StandInConnection.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Each test gets its own engine process, project and pair of connections, because the framework
// builds a new fixture per test.
class SnapshotsOnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine must be up before the project and connections are created through the client.
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
        project = createProject(client, "Snapshots").id;
        source = standInConnection(client, project, "Primary");
        target = standInConnection(client, project, "Replica");
    }

    // Runs start and waits until the model reports that the named operation finished. It connects
    // first so that a signal sent during start is not missed, and disconnects before returning
    // because the lambda refers to the local flag. Finished says nothing about success, so callers
    // check the error or the resulting state themselves.
    bool ended(SnapshotsModel& model, const QString& operation, const std::function<void()>& start)
    {
        bool done = false;
        const auto c = QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { done |= op == operation; });
        start();
        const bool ok = waitUntil([&] { return done; });
        QObject::disconnect(c);
        return ok;
    }

    // Must stay declared before the client, which reads the socket path while it is being
    // constructed.
    EngineProcess engine;
    const DaemonClient client{engine.socketPath(), std::chrono::seconds(30)};
    std::string project;
    DaemonConnection source;
    DaemonConnection target;
};

TEST_F(SnapshotsOnEngine, AnAdHocCopyIsStartedFollowedListedAndRenamed)
{
    // Declared before the wizard so that it outlives the model that is given its address.
    OwnerCheckDouble owner;
    NewSnapshotModel wizard;
    wizard.setOwnerCheck(&owner);
    wizard.setClient(client);
    wizard.setProject(QString::fromStdString(project));
    wizard.load();
    ASSERT_TRUE(waitUntil([&] { return wizard.endpoints()->connections().size() == 2 && !wizard.busy(); }));
    wizard.endpoints()->chooseSource(QString::fromStdString(source.id));
    // Choosing a source starts a read of its databases. The list has to be there before its front
    // element is taken.
    ASSERT_TRUE(waitUntil([&] { return !wizard.endpoints()->sourceDatabases().isEmpty() && !wizard.busy(); }));
    wizard.endpoints()->chooseSourceDatabase(wizard.endpoints()->sourceDatabases().front());
    wizard.endpoints()->chooseTarget(QString::fromStdString(target.id));
    ASSERT_TRUE(waitUntil([&] { return !wizard.busy(); }));
    wizard.endpoints()->nameNewTargetDatabase("copy_of_source");
    ASSERT_TRUE(wizard.endpoints()->canLeave());
    wizard.advance();
    wizard.advance();
    ASSERT_TRUE(waitUntil([&] { return wizard.step() == NewSnapshotModel::Step::confirm && !wizard.busy(); }));
    ASSERT_TRUE(wizard.preflight()) << wizard.errorText().toStdString();
    // The confirmation has to repeat the target identifier from the preflight, so it can only be
    // filled in once the confirm step has one.
    wizard.confirmation()->setConfirm(QString::fromStdString(wizard.preflight()->targetIdentifier));
    ASSERT_TRUE(wizard.canStart()) << wizard.errorText().toStdString();
    QString runID;
    // Connected before the start, since this signal is the only place the test learns the new
    // run's ID from.
    QObject::connect(&wizard, &NewSnapshotModel::started, [&](const QString& id) { runID = id; });
    wizard.startWithPresenceCheck();
    ASSERT_TRUE(waitUntil([&] { return !runID.isEmpty(); })) << wizard.errorText().toStdString();
    // One start asks for the owner's presence exactly once.
    EXPECT_EQ(owner.reasons.size(), 1);

    SnapshotsModel model;
    model.setClient(client);
    model.setProject(QString::fromStdString(project));
    ASSERT_TRUE(ended(model, "load", [&] { model.load(); }));
    EXPECT_EQ(model.connectionCount(), 2);
    model.watch(runID);
    ASSERT_TRUE(waitUntil([&] { return model.watching() && model.watching()->state == "succeeded"; }))
        << (model.watching() ? model.watching()->state : "not opened");
    EXPECT_FALSE(model.error());

    // The earlier load may have caught the run at any stage, so the list is read again now that
    // the copy has succeeded.
    ASSERT_TRUE(ended(model, "load", [&] { model.load(); }));
    ASSERT_EQ(model.runs().size(), 1u);
    EXPECT_EQ(model.runs().front().runID, runID.toStdString());
    ASSERT_TRUE(ended(model, "rename", [&] { model.rename(model.runs().front(), "First copy"); }));
    // A rename has to reach both the listed run and the one being watched.
    EXPECT_EQ(model.runs().front().name, "First copy");
    EXPECT_EQ(model.watching()->name, "First copy");
}

TEST_F(SnapshotsOnEngine, ACopyIsStoppedResumedAndDeleted)
{
    // The engine is restarted to apply the lower speed. The test goes on using the project, the
    // connections and the client from SetUp, so it relies on them working across the restart.
    engine.stop();
    // Slow enough that the copy is still running when it is stopped.
    engine.setSimSpeed(0.1);
    ASSERT_TRUE(engine.start());
    AdHocSnapshotRequest request;
    request.sourceConnectionID = source.id;
    request.sourceDatabase = "sales";
    request.targetConnectionID = target.id;
    request.targetDatabase = "sales_copy";
    request.createDatabase = true;
    request.mode = SnapshotMode::append;
    const StartedSnapshot started = startAdHocSnapshot(client, request, project);

    SnapshotsModel model;
    model.setClient(client);
    model.setProject(QString::fromStdString(project));
    model.watch(QString::fromStdString(started.runID));
    ASSERT_TRUE(waitUntil([&] { return model.watching().has_value(); }));
    ASSERT_EQ(model.watching()->state, "running");
    ASSERT_TRUE(ended(model, "cancel", [&] { model.cancel(QString::fromStdString(started.runID)); }));
    EXPECT_FALSE(model.error()) << model.errorText().toStdString();
    // The end of the cancel request is not yet the end of the copy; the watched record shows
    // "cancelled" only when a later read brings it.
    ASSERT_TRUE(waitUntil([&] { return model.watching() && model.watching()->state == "cancelled"; }));

    // The outer optional is empty until the callback has run. The inner one is the callback's
    // answer, a run ID or nothing if the resume was refused.
    std::optional<std::optional<std::string>> resumed;
    // Taken as a copy because resuming replaces the watched record. The old one is needed later
    // for the ID comparison and the delete.
    const SnapshotRun stopped = *model.watching();
    model.resume(stopped, [&](std::optional<std::string> id) { resumed = id; });
    ASSERT_TRUE(waitUntil([&] { return resumed.has_value(); }));
    ASSERT_TRUE(*resumed) << model.errorText().toStdString();
    ASSERT_TRUE(model.watching());
    EXPECT_EQ(model.watching()->runID, **resumed);
    // This run has no plan, so it resumes in place and keeps its ID.
    EXPECT_EQ(**resumed, stopped.runID);

    model.stopWatching();
    ASSERT_TRUE(ended(model, "cancel", [&] { model.cancel(QString::fromStdString(**resumed)); }));
    ASSERT_TRUE(ended(model, "load", [&] { model.load(); }));
    const std::size_t before = model.runs().size();
    ASSERT_GE(before, 1u);
    // Asks the engine directly, not the model, until no run is in the running state, because a
    // copy that is still running is not one the screen offers to delete.
    waitUntil([&] {
        std::vector<SnapshotRun> all = snapshots(client, project);
        return std::none_of(all.begin(), all.end(), [](const SnapshotRun& r) { return r.state == "running"; });
    });
    ASSERT_TRUE(ended(model, "delete", [&] { model.remove(stopped); }));
    EXPECT_FALSE(model.error()) << model.errorText().toStdString();
    for (const SnapshotRun& r : model.runs())
        EXPECT_NE(r.runID, stopped.runID);
}

} // namespace
} // namespace pindrel::test
