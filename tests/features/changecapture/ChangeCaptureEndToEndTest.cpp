// Change capture against the real stand-in engine: a copy that hands over to capture started from the
// sheet, the stream followed with its activity and events, its schema alert acknowledged, then stopped,
// started again, stopped and removed.
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "records/mapping/Mapping.h"
#include "features/changecapture/detail/StreamDetail.h"
#include "features/changecapture/sheet/StartSheet.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Drives the model, the start sheet and the stream detail through the whole life of one stream,
// against an engine process started for the test. The fixture creates a project, two connections
// and a plan through the real client calls; the test then copies, follows, acknowledges, stops,
// restarts and removes. The steps build on each other, each needing the state the last one left in
// the engine. Since the engine moves on by itself, the test reaches its states by loading the
// model repeatedly, not by expecting them at once.
class ChangeCaptureOnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing below is tried
        // without an engine.
        ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
        project = createProject(client, "Capture").id;
        const auto source = standInConnection(client, project, "Primary");
        const auto target = standInConnection(client, project, "Replica");
        plan = createPlan(client, project, "Sales copy", source.id, "sales", target.id, "sales", mapping());
    }

    static Mapping mapping()
    {
        ColumnPair id;
        id.sourceColumn = id.targetColumn = "id";
        id.included = id.key = true;
        id.sourceType = id.targetType = "bigint";
        // Copied from id so that it is included as well; the names, key flag and types are then
        // overwritten.
        ColumnPair total = id;
        total.sourceColumn = total.targetColumn = "total";
        total.key = false;
        total.sourceType = total.targetType = "decimal(12,2)";
        TablePair orders;
        orders.sourceTable = orders.targetTable = "orders";
        orders.selected = true;
        orders.columns = {id, total};
        return Mapping{{orders}};
    }

    /// Loads the model until `done` holds (the simulation moves on between loads).
    bool loadUntil(CDCModel& model, const std::function<bool()>& done)
    {
        // The condition is tested before a new load is asked for, so the state that satisfied it
        // is the one the caller goes on to check. A load still under way is left to finish instead
        // of being started again.
        return waitUntil(
            [&] {
                if (done())
                    return true;
                if (!model.loading())
                    model.load();
                return false;
            });
    }

    // Declared before the client, which takes the socket path while the fixture is being
    // constructed, before SetUp starts the process.
    EngineProcess engine;
    const DaemonClient client{engine.socketPath(), std::chrono::seconds(30)};
    std::string project;
    SavedPlan plan;
};

TEST_F(ChangeCaptureOnEngine, CopyThenFollowWatchAcknowledgeStopStartAgainAndRemove)
{
    CDCModel model;
    model.setClock(std::make_shared<FakeClock>());
    model.setClient(client);
    model.setProject(QString::fromStdString(project));
    OwnerCheckDouble owner;
    // The new plan has no stream, so it is listed as unfollowed; the sheet is opened once the
    // model knows it.
    ASSERT_TRUE(loadUntil(model, [&] { return model.unfollowed().size() == 1; }));
    const QString planID = QString::fromStdString(plan.id);

    // No snapshot yet: the sheet offers only the copy that hands over.
    StartSheet sheet;
    sheet.setModel(&model);
    sheet.setOwnerCheck(&owner);
    sheet.open(planID);
    // The copy's preflight arrives separately from the readiness check, so both are awaited.
    ASSERT_TRUE(waitUntil([&] { return !sheet.checking() && sheet.preflight().has_value(); }));
    EXPECT_EQ(sheet.readinessCase(), "missing");
    // The spy is attached before the press so that the signal cannot be missed.
    QSignalSpy copied(&sheet, &StartSheet::snapshotStarted);
    sheet.runSnapshot();
    ASSERT_TRUE(waitUntil([&] { return copied.count() == 1; })) << model.errorText().toStdString();
    // A copy asks the owner even though deleting was never switched on.
    EXPECT_EQ(owner.reasons.size(), 1);

    // The copy finishes and capture follows by itself.
    ASSERT_TRUE(loadUntil(model, [&] {
        // The stream is null until the engine has created it. One completed cycle shows that
        // capture is working and not merely started.
        const auto* s = model.stream(plan.id);
        return s && s->isFollowing() && s->cycles >= 1;
    })) << model.errorText().toStdString();

    StreamDetail detail;
    detail.setOwnerCheck(&owner);
    detail.setModel(&model);
    detail.setPlanID(planID);
    ASSERT_TRUE(loadUntil(model, [&] { return detail.eventRows()->count() > 0 && detail.activityRows()->count() > 0; }))
        << detail.loadFailure().toStdString();
    EXPECT_TRUE(detail.following());
    // The label is empty while the stream follows and becomes Start once it has stopped.
    EXPECT_EQ(detail.startLabel(), "");

    // The stand-in raises a schema change after some cycles; acknowledging clears it.
    ASSERT_TRUE(loadUntil(model, [&] { return detail.showsSchemaAlert(); }));
    bool acknowledged = false;
    model.acknowledgeSchemaChange(plan.id, [&] { acknowledged = true; });
    ASSERT_TRUE(waitUntil([&] { return acknowledged; }));
    EXPECT_FALSE(model.error()) << model.errorText().toStdString();
    EXPECT_EQ(model.stream(plan.id)->schemaAlerts, 0);

    detail.stop();
    // Stopping shows up in the model through a later load, so the state is polled.
    ASSERT_TRUE(loadUntil(model, [&] { return !model.stream(plan.id)->isFollowing(); }));
    EXPECT_EQ(detail.startLabel(), "Start");

    // Started again from the sheet, now ready from the stream's own position.
    StartSheet again;
    again.setModel(&model);
    again.setOwnerCheck(&owner);
    again.open(planID);
    // The first sheet had to copy; this one can start directly because the copy has already been
    // made.
    ASSERT_TRUE(waitUntil([&] { return again.canStart(); }));
    EXPECT_EQ(again.readinessCase(), "ready");
    QSignalSpy started(&again, &StartSheet::done);
    again.start();
    ASSERT_TRUE(waitUntil([&] { return started.count() == 1; })) << again.refusal().toStdString();
    // Checked without another load: by the time done is sent, the model already holds the
    // following stream.
    EXPECT_TRUE(model.stream(plan.id)->isFollowing());

    detail.stop();
    ASSERT_TRUE(loadUntil(model, [&] { return !model.stream(plan.id)->isFollowing(); }));
    QSignalSpy removed(&detail, &StreamDetail::removed);
    detail.remove();
    ASSERT_TRUE(waitUntil([&] { return removed.count() == 1; })) << model.errorText().toStdString();
    // Removal takes the stream out of the model and puts the plan back among the unfollowed ones,
    // as at the beginning.
    EXPECT_FALSE(model.stream(plan.id));
    EXPECT_EQ(model.unfollowed().size(), 1u);
}

} // namespace
} // namespace pindrel::test
