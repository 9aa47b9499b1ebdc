// The schedules area against the real stand-in engine: create a schedule through the wizard, see its next
// run, run it now and open the comparison it started, sweep, edit, pause and delete.
#include "client/comparisons/ComparisonRoutes.h"
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "features/schedules/model/SchedulesModel.h"
#include "features/schedules/wizard/NewScheduleWizard.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/StandInConnection.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Takes one schedule through its whole life against a running engine process. SetUp starts the
// engine, creates a project, two connections and a plan through the client, then loads the model.
// The test acts through the wizard and the model, and reads results from the model's schedules,
// rows and notices. Each step builds on the schedule the earlier ones left, so their order
// matters.
class SchedulesOnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the calls below already talk to the engine through the client.
        ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
        project = createProject(client, "Schedules").id;
        const std::string source = standInConnection(client, project, "Primary").id;
        const std::string target = standInConnection(client, project, "Replica").id;
        plan = createPlan(client, project, "Sales copy", source, "sales", target, "sales", Mapping{});
        model = std::make_unique<SchedulesModel>();
        // Clock, client and project are all in place before start(), whose first load the wait
        // below sees through.
        model->setClock(clock);
        model->setClient(client);
        model->setProject(QString::fromStdString(project));
        model->start();
        ASSERT_TRUE(waitUntil([&] { return !model->loading(); })) << model->errorText().toStdString();
    }

    // Runs an operation that reports its end through a callback and waits for that callback. True
    // says only that it ended, so the tests check the result separately.
    bool settled(const std::function<void(SchedulesModel::Then)>& op)
    {
        bool done = false;
        op([&] { done = true; });
        return waitUntil([&] { return done; });
    }
    bool saved(NewScheduleWizard& w)
    {
        // The spy is connected before save() so that it cannot miss the signal. A save that ends
        // without dismissing the wizard counts as failed.
        QSignalSpy dismissed(&w, &NewScheduleWizard::dismissed);
        w.save();
        return waitUntil([&] { return !w.saving(); }) && dismissed.count() == 1;
    }

    // Declared before the client, whose initializer asks it for the socket path; members are built
    // in this order. The model comes last and is destroyed first, while the engine still exists.
    EngineProcess engine;
    const DaemonClient client{engine.socketPath(), std::chrono::seconds(30)};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    OwnerCheckDouble owner;
    std::string project;
    SavedPlan plan;
    std::unique_ptr<SchedulesModel> model;
};

TEST_F(SchedulesOnEngine, CreateRunNowSweepEditPauseAndDelete)
{
    EXPECT_EQ(model->body(), "empty");

    // Without a schedule the wizard creates one; the edit further down passes the existing
    // schedule instead.
    NewScheduleWizard create(model.get(), &owner, std::nullopt);
    create.setName("Nightly");
    create.setPlanID(QString::fromStdString(plan.id));
    create.next();
    create.setTimezone("UTC");
    create.setHour(3);
    create.next();
    create.next();
    // Three next() calls must have reached step 3; a page that refused to advance would stop the
    // test here.
    ASSERT_EQ(create.step(), 3);
    EXPECT_EQ(create.cadenceSentence(), "Daily at 03:00 UTC");
    ASSERT_TRUE(saved(create)) << model->errorText().toStdString();
    ASSERT_EQ(model->schedules().size(), 1u);
    // A copy, because the model's list changes in later steps while this id is used until the end.
    const DaemonSchedule s = model->schedules()[0];
    // The time is kept as minutes of the day: 3 × 60 = 180.
    EXPECT_EQ(s.minute, 180);
    EXPECT_EQ(s.timezone, "UTC");
    // Compared with the system clock because the fake clock is given only to the model, while the
    // due time comes from the engine.
    EXPECT_GT(s.nextDueAt, std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
    const QString id = QString::fromStdString(s.id);
    EXPECT_FALSE(model->rows()->data(model->rows()->index(0), ScheduleRows::NextRunRole).toString().isEmpty());

    ASSERT_TRUE(settled([&](auto then) { model->runNow(id, then); }));
    ASSERT_TRUE(model->lastRun()) << model->errorText().toStdString();
    // A run-now result can lack a run id, so both levels are checked before the id is read.
    ASSERT_TRUE(model->lastRun()->runID) << model->noticeText().toStdString();
    EXPECT_EQ(model->noticeText(), "Started Nightly.");
    // "View comparison" opens this run: the engine knows it as a comparison.
    const std::string runID = *model->lastRun()->runID;
    EXPECT_EQ(model->noticeRunID(), QString::fromStdString(runID));
    EXPECT_EQ(comparison(client, runID, project).runID, runID);

    ASSERT_TRUE(settled([&](auto then) { model->sweep(then); }));
    ASSERT_TRUE(model->lastSweep()) << model->errorText().toStdString();
    EXPECT_EQ(model->lastSweep()->trigger, "manual");
    // The sweep's result replaces the earlier run-now result.
    EXPECT_FALSE(model->lastRun());

    NewScheduleWizard edit(model.get(), &owner, model->schedule(s.id));
    edit.next();
    edit.setCadence("weekly");
    // Days are stored as bits: day 1 alone is 1 << 1, the 2 expected below.
    edit.toggleDay(1);
    edit.next();
    edit.setAutoApply(true);
    edit.setRowLimitText("2500");
    edit.next();
    EXPECT_NE(edit.timingNoteText(), "");
    ASSERT_TRUE(saved(edit)) << model->errorText().toStdString();
    // Both wizards share this owner double, so a count of one also shows that creating the
    // schedule without auto-apply asked nothing.
    EXPECT_EQ(owner.reasons.size(), 1) << "turning auto-apply on asks the owner";
    const DaemonSchedule edited = *model->schedule(s.id);
    EXPECT_EQ(edited.cadence, "weekly");
    EXPECT_EQ(edited.weekdays, 2);
    EXPECT_TRUE(edited.autoApply);
    EXPECT_EQ(edited.maxPlannedRows, 2500);

    ASSERT_TRUE(settled([&](auto then) { model->setEnabled(id, false, then); }));
    EXPECT_FALSE(model->schedule(s.id)->enabled);
    // The same role held the next run time before; a paused schedule shows this word instead.
    EXPECT_EQ(model->rows()->data(model->rows()->index(0), ScheduleRows::NextRunRole).toString(), "Paused");
    EXPECT_EQ(model->enabledCountText(), "0 enabled");

    ASSERT_TRUE(settled([&](auto then) { model->delete_(id, then); }));
    EXPECT_TRUE(model->schedules().empty());
    EXPECT_FALSE(model->hasError()) << model->errorText().toStdString();
}

} // namespace
} // namespace pindrel::test
