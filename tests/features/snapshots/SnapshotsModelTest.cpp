// The Snapshots screen's model against a fake engine: the load's order and partial failures, opening and
// following a run (its end states, the staleness text, a cancelled read that counts nothing), resume of a
// plan run and of an ad hoc run, stop, rename and delete.
#include "features/snapshots/model/SnapshotsModel.h"
#include "tests/features/snapshots/SnapshotsFake.h"
#include "tests/support/FakeClock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Gives each test a model wired to a fake engine and a hand-driven clock, so polls happen only
// when a test advances the time. The member order matters: the tester needs the model's row list,
// so it is declared after the model. It is already attached when the constructor body configures
// the model, and it aborts on any breach of the item model rules.
class SnapshotsModelTest : public ::testing::Test {
protected:
    SnapshotsFake fake;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    SnapshotsModel model;
    SnapshotsModelTest()
    {
        model.setClock(clock);
        model.setClient(fake.engine.client());
        model.setProject("p1");
    }
    QAbstractItemModelTester tester{model.runRows(), QAbstractItemModelTester::FailureReportingMode::Fatal};

    // Waits for the load to end, well or badly, since a failed load also reports finished. Tests
    // therefore check error() afterwards. The connection is dropped at the end because its lambda
    // refers to the local counter.
    void loadOnce()
    {
        int ended = 0;
        auto c = QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { ended += op == "load"; });
        model.load();
        ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
        QObject::disconnect(c);
    }
    // Counts opening reads and polls together, as both use the same route.
    int gets(const std::string& id) { return fake.engine.count("GET /v1/snapshots/" + id); }
    /// Steps the clock to the next poll and waits for its reply to be applied.
    void pollOnce(const std::string&)
    {
        int polls = 0;
        auto c = QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { polls += op == "poll"; });
        clock->advance(SnapshotsModel::kFollowInterval);
        // At least one, not exactly one: a poll that brings a new state starts a new loop, whose
        // own first poll may have ended by now too.
        ASSERT_TRUE(waitUntil([&] { return polls >= 1; }));
        QObject::disconnect(c);
    }
};

TEST_F(SnapshotsModelTest, AnEmptyProjectLoadsToNothingWithoutAnError)
{
    // Replaces the single connection that the fake serves by default.
    fake.connections(0);
    loadOnce();
    EXPECT_TRUE(model.runs().empty());
    EXPECT_TRUE(model.plans().empty());
    EXPECT_EQ(model.connectionCount(), 0);
    EXPECT_FALSE(model.error());
    EXPECT_FALSE(model.loading());
    // The loaded flag is what tells an empty project from one that has not been read yet.
    EXPECT_TRUE(model.loaded());
}

TEST_F(SnapshotsModelTest, AFailedReadKeepsWhatTheEarlierReadsBroughtAndSaysWhy)
{
    fake.runs({snapshotRun("r1", "succeeded")});
    fake.connections(2);
    loadOnce();
    ASSERT_EQ(model.connectionCount(), 2);

    // Plans fail after the runs came: the runs are new, the count old.
    fake.runs({snapshotRun("r1", "succeeded"), snapshotRun("r2", "running", true)});
    // Five connections are now on offer, but the count must stay at 2, because the failed plans
    // read comes before the connections in the load's order.
    fake.connections(5);
    fake.engine.route("GET /v1/plans", 500, apiError("plans are down"));
    loadOnce();
    EXPECT_EQ(model.runs().size(), 2u);
    EXPECT_EQ(model.connectionCount(), 2);
    EXPECT_EQ(model.error(), QString("plans are down"));
    EXPECT_FALSE(model.loading());

    // The runs fail: nothing changes, even when the later reads answered first.
    fake.engine.route("GET /v1/plans", 200, R"({"plans":[]})");
    // The delay lets the plans and connections answer first. Their replies must still not be
    // applied once the runs turn out to have failed.
    fake.runs({}, 500, std::chrono::milliseconds(200));
    loadOnce();
    EXPECT_EQ(model.runs().size(), 2u);
    EXPECT_EQ(model.connectionCount(), 2);
    EXPECT_EQ(model.error(), QString("runs down"));

    // With all three reads working, the five connections held back until now finally show and the
    // error is cleared.
    fake.runs({});
    loadOnce();
    EXPECT_FALSE(model.error());
    EXPECT_TRUE(model.runs().empty());
    EXPECT_EQ(model.connectionCount(), 5);
}

TEST_F(SnapshotsModelTest, ARunThatCannotBeReadStaysClosedSilently)
{
    fake.runFails("missing");
    int ended = 0;
    // The finished signal is the only trace this failure leaves, so the test waits for it before
    // checking that nothing opened and no error is shown.
    QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { ended += op == "watch"; });
    model.watch("missing");
    ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
    EXPECT_FALSE(model.watching());
    EXPECT_FALSE(model.error());
}

TEST_F(SnapshotsModelTest, TheFollowLoopPollsAtOnceThenEverySecondUntilTheRunSettles)
{
    SnapshotRun run = snapshotRun("r1", "running", true);
    fake.run(run);
    model.watch("r1");
    // The opening read, then the loop's first poll at once.
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 2 && clock->pendingAlarms() == 1; }));

    // A state the screen does not know settles nothing.
    run.state = "skipped";
    fake.run(run);
    pollOnce("r1");
    ASSERT_EQ(model.watching()->state, "skipped");
    // The new state starts a new loop, which polls at once and goes on.
    EXPECT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    run.state = "paused-by-engine";
    fake.run(run);
    pollOnce("r1");
    EXPECT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));

    // Succeeded ends it (the new state polls once more, as a new loop, and stops).
    run.state = "succeeded";
    run.rowsCopied = 42;
    fake.run(run);
    clock->advance(SnapshotsModel::kFollowInterval);
    // Waits for the state and not for a number of polls, because the change to "succeeded" sets
    // off one more.
    ASSERT_TRUE(waitUntil([&] { return model.watching() && model.watching()->state == "succeeded"; }));
    // Once every poll started so far has been answered, no loop is left to poll again.
    ASSERT_TRUE(waitForEngineWork());
    // Checked only after the outstanding replies are in. Before that, no alarm could simply mean
    // that a poll is still on its way and will set one.
    EXPECT_EQ(clock->pendingAlarms(), 0u);
    EXPECT_EQ(model.watchedFigures()->copyFigures().first().toMap()["value"], "42");
}

TEST_F(SnapshotsModelTest, EveryEndStateEndsTheLoop)
{
    for (const char* state : {"succeeded", "failed", "cancelled", "orphaned"}) {
        // Each state gets its own fake, clock and model, so request counts and alarms start from
        // zero.
        SnapshotsFake local;
        auto localClock = std::make_shared<FakeClock>();
        SnapshotsModel m;
        m.setClock(localClock);
        m.setClient(local.engine.client());
        m.setProject("p1");
        local.run(snapshotRun("r1", state));
        m.watch("r1");
        // A run that is already over is still read twice, once to open it and once by the loop's
        // first poll. Only then does the loop stop.
        ASSERT_TRUE(waitUntil([&] { return local.engine.count("GET /v1/snapshots/r1") == 2; })) << state;
        ASSERT_TRUE(waitForEngineWork());
        EXPECT_EQ(localClock->pendingAlarms(), 0u) << state;
    }
}

TEST_F(SnapshotsModelTest, StalenessShowsFromTheThirdFailedPollAndAGoodPollClearsIt)
{
    const SnapshotRun run = snapshotRun("r1", "running", true);
    fake.run(run);
    model.watch("r1");
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 2 && clock->pendingAlarms() == 1; }));

    fake.runFails("r1", "engine busy");
    pollOnce("r1");
    pollOnce("r1");
    ASSERT_TRUE(waitUntil([&] { return model.missedPolls() == 2; }));
    // Two missed polls are counted but not yet shown to the user.
    EXPECT_FALSE(model.error());
    pollOnce("r1");
    ASSERT_TRUE(waitUntil([&] { return model.missedPolls() == 3; }));
    // The seconds are the missed polls times the one-second interval, so three misses read as 3
    // seconds and the next one as 4. The engine's own message is appended as the reason.
    EXPECT_EQ(model.error(), QString("Pindrel has not been able to read this run for 3 seconds, so the figures below "
                                     "may be out of date. engine busy"));
    pollOnce("r1");
    ASSERT_TRUE(waitUntil([&] { return model.missedPolls() == 4; }));
    EXPECT_TRUE(model.errorText().contains("for 4 seconds"));
    // The last good record stays open while polls fail, so the figures remain on screen beside the
    // warning.
    EXPECT_TRUE(model.watching().has_value());

    fake.run(run);
    pollOnce("r1");
    // One good poll resets the count to zero and takes the staleness text away with it.
    ASSERT_TRUE(waitUntil([&] { return model.missedPolls() == 0; }));
    EXPECT_FALSE(model.error());
}

TEST_F(SnapshotsModelTest, AReadWeCancelCountsNoMissedPoll)
{
    const SnapshotRun run = snapshotRun("r1", "running", true);
    fake.run(run);
    model.watch("r1");
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 2 && clock->pendingAlarms() == 1; }));
    // The reply is both late and a failure. If the cancelled read were still handled, it would
    // count as a missed poll.
    fake.engine.route("GET /v1/snapshots/r1", 500, apiError("slow"), std::chrono::milliseconds(300));
    clock->advance(SnapshotsModel::kFollowInterval);
    // The third request has reached the engine but its reply is held back, so stopWatching falls
    // in the middle of a read.
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 3; }));
    model.stopWatching();
    // Gives the late reply time to arrive; without this wait the checks below would pass too early
    // to prove anything.
    ASSERT_TRUE(waitForEngineWork());
    EXPECT_EQ(model.missedPolls(), 0);
    EXPECT_FALSE(model.error());
}

TEST_F(SnapshotsModelTest, AGoodPollAfterNoFailureKeepsAnEarlierError)
{
    const SnapshotRun run = snapshotRun("r1", "running", true);
    fake.run(run);
    fake.engine.route("PUT /v1/snapshots/r1/name", 400, apiError("name taken"));
    model.watch("r1");
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 2 && clock->pendingAlarms() == 1; }));
    model.rename(run, "x");
    ASSERT_TRUE(waitUntil([&] { return model.error().has_value(); }));
    // A good poll may clear only the staleness text that polling put there. The refusal of the
    // rename is a different error and has to survive.
    pollOnce("r1");
    EXPECT_EQ(model.error(), QString("name taken"));
}

TEST_F(SnapshotsModelTest, ResumingAPlanRunStartsThePlanAgainAndOpensTheNewRun)
{
    // The plan ID decides the way a resume goes. With one, the plan is started again under a new
    // run ID, and the old run is only named in the request.
    const SnapshotRun old = snapshotRun("r1", "failed", false, "plan-7");
    fake.runs({old});
    loadOnce();
    fake.engine.route("POST /v1/plans/plan-7/snapshot", 200, R"({"run_id":"r2","tables":3})");
    fake.run(snapshotRun("r2", "running", true, "plan-7"));
    // The outer optional tells whether the callback has run; the inner one holds the ID of the run
    // that was opened, or nothing.
    std::optional<std::optional<std::string>> result;
    model.resume(old, [&](std::optional<std::string> id) { result = id; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<std::string>("r2"));
    EXPECT_EQ(model.watching()->runID, "r2");
    const json::Json body = fake.engine.lastBody("POST /v1/plans/plan-7/snapshot");
    // The body must name the old run and ask for the targets to be cleared.
    EXPECT_EQ(body, json::Json::parse(R"({"clear_targets":true,"resume_run_id":"r1"})"));
    EXPECT_EQ(fake.engine.count("POST /v1/snapshots/r1/resume?project=p1"), 0);
    // The marker for the run being resumed is already cleared by the time the callback has
    // delivered its result.
    EXPECT_TRUE(model.resuming().isEmpty());
}

TEST_F(SnapshotsModelTest, ResumingAnAdHocRunResumesItInPlace)
{
    // Without a plan ID the run's own resume route is used and the ID stays the same.
    const SnapshotRun old = snapshotRun("r1", "cancelled");
    fake.runs({old});
    loadOnce();
    fake.engine.route("POST /v1/snapshots/r1/resume", 204, "");
    fake.run(snapshotRun("r1", "running", true));
    std::optional<std::optional<std::string>> result;
    model.resume(old, [&](std::optional<std::string> id) { result = id; });
    // Set at once, before any reply, so the screen can show which run is being resumed.
    EXPECT_EQ(model.resuming(), "r1");
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::optional<std::string>("r1"));
    // The route was scripted without the project query but is counted with it: the fake matches on
    // the path and records the full request.
    EXPECT_EQ(fake.engine.count("POST /v1/snapshots/r1/resume?project=p1"), 1);
    EXPECT_EQ(model.watching()->state, "running");
    EXPECT_TRUE(model.resuming().isEmpty());

    // A refused resume says why and opens nothing new.
    model.stopWatching();
    fake.engine.route("POST /v1/snapshots/r1/resume", 409, apiError("already running"));
    result.reset();
    model.resume(old, [&](std::optional<std::string> id) { result = id; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(model.error(), QString("already running"));
    EXPECT_FALSE(model.watching());
}

TEST_F(SnapshotsModelTest, StoppingWithNothingWatchedSendsOnlyTheStop)
{
    fake.engine.route("POST /v1/snapshots/r1/cancel", 204, "");
    int ended = 0;
    QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { ended += op == "cancel"; });
    model.cancel("r1");
    ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
    // Compares the whole list of requests, so any extra read of the run or the list would fail the
    // test.
    EXPECT_EQ(fake.engine.sent(), std::vector<std::string>{"POST /v1/snapshots/r1/cancel"});
}

TEST_F(SnapshotsModelTest, RenameSendsTheNameAsTypedAndReplacesTheRun)
{
    SnapshotRun run = snapshotRun("r1", "succeeded");
    fake.runs({run});
    loadOnce();
    // The first name has spaces at both ends that must reach the engine untrimmed. The second is
    // empty, which returns the run to its default name.
    for (const char* typed : {"  nightly copy ", ""}) {
        SnapshotRun renamed = run;
        // The fake does not work out names, so each reply is prepared here: for empty input
        // typed[0] is the terminating zero, and the reply carries "Copy r1" with named off.
        renamed.name = typed[0] ? "  nightly copy " : "Copy r1";
        renamed.named = typed[0] != 0;
        fake.engine.route("PUT /v1/snapshots/r1/name", 200, renamed.toJson().dump());
        int ended = 0;
        auto c = QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { ended += op == "rename"; });
        model.rename(run, QString::fromUtf8(typed));
        ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
        QObject::disconnect(c);
        EXPECT_EQ(fake.engine.lastBody("PUT /v1/snapshots/r1/name"), json::Json({{"name", typed}}));
        // The shown name comes from the engine's reply and not from what was typed; for the empty
        // input the two differ.
        EXPECT_EQ(model.runs().front().name, renamed.name);
        EXPECT_FALSE(model.error());
    }
}

TEST_F(SnapshotsModelTest, DeletingTheWatchedRunClosesItRemovesItAndListsAgain)
{
    const SnapshotRun run = snapshotRun("r1", "succeeded");
    fake.runs({run, snapshotRun("r2", "failed")});
    fake.run(run);
    loadOnce();
    model.watch("r1");
    ASSERT_TRUE(waitUntil([&] { return model.watching().has_value(); }));
    fake.engine.route("DELETE /v1/snapshots/r1", 204, "");
    // Scripted after the first load, so only the listing that follows the delete sees the shorter
    // list.
    fake.runs({snapshotRun("r2", "failed")});
    int ended = 0;
    QObject::connect(&model, &SnapshotsModel::finished, [&](const QString& op) { ended += op == "delete"; });
    model.remove(run);
    ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
    EXPECT_FALSE(model.watching());
    ASSERT_EQ(model.runs().size(), 1u);
    EXPECT_EQ(model.runs().front().runID, "r2");
    // One listing from loadOnce and one after the delete.
    EXPECT_EQ(fake.engine.count("GET /v1/snapshots?project=p1"), 2);

    // A refused delete changes nothing and does not list again.
    fake.engine.route("DELETE /v1/snapshots/r2", 409, apiError("still running"));
    model.remove(model.runs().front());
    // A refused delete reports finished as well, so the counter reaches 2 although nothing was
    // removed.
    ASSERT_TRUE(waitUntil([&] { return ended == 2; }));
    EXPECT_EQ(model.runs().size(), 1u);
    EXPECT_EQ(model.error(), QString("still running"));
    EXPECT_EQ(fake.engine.count("GET /v1/snapshots?project=p1"), 2);
}

TEST(SnapshotRunFiguresTest, AFresherRecordRedrawsOnlyTheCellsThatMovedAndAddsNewTablesAtTheEnd)
{
    SnapshotRunFigures figures;
    QAbstractItemModel* rows = figures.tables();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SnapshotRun run = snapshotRun("r1", "running", true);
    std::vector<SnapshotRunTable> tables(3);
    for (int i = 0; i < 3; ++i) {
        tables[static_cast<std::size_t>(i)].sourceTable = "t" + std::to_string(i);
        tables[static_cast<std::size_t>(i)].state = "copying";
        // The estimate gives each row a fraction, so a change in rows copied moves the progress
        // cells too.
        tables[static_cast<std::size_t>(i)].rowsEstimated = 1000;
    }
    run.tables = tables;
    figures.show(run);
    ASSERT_EQ(rows->rowCount(), 3);

    // The spies are attached after the first show, so filling the empty list is not counted.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    figures.show(run);
    EXPECT_EQ(changed.count(), 0) << "a re-read of the same record changes nothing";

    (*run.tables)[1].rowsCopied = 500;
    figures.show(run);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    QList<int> roles = changed[0][2].value<QList<int>>();
    // The roles are sorted before comparing, so the expected list has to follow the numeric order
    // of the role values.
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(roles, (QList<int>{SnapshotTableRows::RowsCopiedRole, SnapshotTableRows::FractionRole,
                                 SnapshotTableRows::ProgressLabelRole, SnapshotTableRows::ProgressRole}));
    EXPECT_EQ(rows->data(rows->index(1, 0), SnapshotTableRows::RowsCopiedRole), "500");

    // The engine reaches a fourth table: one row more, the others kept.
    run.tables->push_back((*run.tables)[0]);
    // The new entry is a copy of the first table; the different name makes it a table of its own.
    run.tables->back().sourceTable = "t3";
    figures.show(run);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 3);
    EXPECT_EQ(resets.count(), 0);
    // Still the one change from before: adding a row must not redraw the existing ones.
    EXPECT_EQ(changed.count(), 1);

    // Another run's tables are another list.
    run.tables.reset();
    // A record without a table list empties the rows through one reset, not by removing them one
    // at a time.
    figures.show(run);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rows->rowCount(), 0);
}

// A fresher record notifies only the groups whose values moved: a copy under way moves its figures alone,
// and a run that ends moves its header and notes too.
TEST(SnapshotRunFiguresTest, AFresherRecordNotifiesOnlyTheGroupsThatMoved)
{
    SnapshotRunFigures figures;
    SnapshotRun run = snapshotRun("r1", "running", true);
    run.rowsEstimated = 1000;
    figures.show(run);
    // Attached after the first show, so only later changes are counted.
    QSignalSpy header(&figures, &SnapshotRunFigures::headerChanged);
    QSignalSpy notes(&figures, &SnapshotRunFigures::notesChanged);
    QSignalSpy moved(&figures, &SnapshotRunFigures::figuresChanged);

    figures.show(run);
    EXPECT_EQ(header.count() + notes.count() + moved.count(), 0);

    run.rowsCopied = 400;
    run.activeMs = 2000;
    figures.show(run);
    // Two fields moved in one record, but the group is notified once per show and not once per
    // field.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(header.count(), 0);
    EXPECT_EQ(notes.count(), 0);
    EXPECT_EQ(figures.copyFigures().first().toMap()["value"], "400");

    run.state = "failed";
    run.remedy = "Check the target, then resume.";
    figures.show(run);
    // The state and the remedy changed together, and the header and the notes are each notified
    // once.
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(notes.count(), 1);
    EXPECT_EQ(figures.remedy(), "Check the target, then resume.");
    // liveHere is still true, so it is the failed state alone that takes the stop action away.
    EXPECT_FALSE(figures.showsStop());
}

} // namespace
} // namespace pindrel::test
