// The reconciliations model against the fake engine: the list, opening a run, the one-second follow loop
// and its staleness text, stopping, deleting, and late replies that no longer answer the screen.
#include "features/reconciliations/model/ReconcileModel.h"
#include "tests/features/reconciliations/support/ReconcileEngine.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Builds the staleness line the model should show. The closing sentence repeats the message the
// tests pass to failRun, so a test comparing with stale() has to fail its reads with exactly that
// text.
QString stale(int seconds)
{
    return QStringLiteral("Pindrel has not been able to read this reconciliation for %1 seconds, so the figures below "
                          "may be out of date. The engine lost it.")
        .arg(seconds);
}

// Accepts every reveal and keeps the paths. Since it returns true each time, a false from
// revealScript() must come from the model's own checks.
class RecordingReveal : public platform::FileReveal {
public:
    bool reveal(const QStringList& paths) override
    {
        revealed << paths;
        return true;
    }
    QStringList revealed;
};

// Members are built in declaration order and destroyed in reverse. The fake engine, the clock and
// the reveal therefore outlive the model that uses them, and the two testers, which are built from
// the model's tables, go before it.
class ReconcileModelTest : public ::testing::Test {
protected:
    ReconcileModelTest()
    {
        model.setClient(fake.client());
        model.setProject(QStringLiteral("p1"));
        // The follow loop's one-second waits land on this clock, so a test decides when a second
        // passes. It has to be set before anything is followed.
        model.setClock(clock);
        model.setReveal(&reveal);
    }

    // Serves the run first and then opens it, waiting until the model holds an equal copy.
    // Comparing the whole value lets a test open the same id twice with changed fields and still
    // wait for the new copy. A failed ASSERT here leaves this helper, not the test that called it.
    void openRun(const Reconciliation& run)
    {
        fake.run(run);
        model.watch(QString::fromStdString(run.runID));
        ASSERT_TRUE(waitUntil([&] { return model.watching() == run; }));
    }
    void loadList(const std::vector<Reconciliation>& runs)
    {
        fake.list(runs);
        // The wait relies on loading() being true as soon as load() returns; otherwise it would
        // end before the reply.
        model.load();
        ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    }
    /// Waits for the follow loop's next read to be answered and the loop to arm its next second.
    void awaitArmed() { ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; })); }
    /// One second passes; waits until that read has been answered.
    void tick()
    {
        // Counted before the clock moves, so the request set off by the alarm shows as growth. An
        // alarm must already be pending, which is why tests call awaitArmed() before tick(), and
        // again after it before they check the model.
        const auto reads = fake.sent().size();
        clock->advance(1s);
        ASSERT_TRUE(waitUntil([&] { return fake.sent().size() > reads; }));
    }

    ReconcileEngine fake;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    RecordingReveal reveal;
    ReconcileModel model;
    // In Fatal mode a broken row signal or index aborts the test at the moment it happens, so each
    // test here also checks that both item models keep Qt's rules.
    QAbstractItemModelTester tester{model.runs(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester tablesTester{model.watched()->tables(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ReconcileModelTest, LoadKeepsTheEnginesOrderAndAFailedLoadKeepsTheList)
{
    // Before the first load nothing is known about the history, so the list may not be called
    // empty yet.
    EXPECT_FALSE(model.showsEmptyCallout());
    // r2 is served ahead of r1, so a model that sorted by id would fail the check on the first
    // row.
    loadList({repairRun("r2", "succeeded"), repairRun("r1")});
    ASSERT_EQ(model.runs()->rowCount(), 2);
    EXPECT_EQ(model.runs()->runs()[0].runID, "r2");
    EXPECT_EQ(fake.sent().back(), "GET /v1/repairs?project=p1");
    EXPECT_FALSE(model.hasError());

    fake.list({}, 500);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_EQ(model.error(), "The list is gone.");
    EXPECT_EQ(model.runs()->rowCount(), 2);

    // Empty only after a load that succeeded; after a failed one only the failure shows.
    fake.list({});
    // The next two checks run with no wait in between: the loading text has to be there as soon as
    // load() returns, and the callout has to stay away until the reply.
    model.load();
    EXPECT_EQ(model.emptyLine(), QStringLiteral("Loading\u2026"));
    EXPECT_FALSE(model.showsEmptyCallout());
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_TRUE(model.showsEmptyCallout());
    EXPECT_EQ(model.emptyLine(), "Nothing reconciled yet.");
    EXPECT_FALSE(model.hasError());
    fake.list({}, 500);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_FALSE(model.showsEmptyCallout());
    EXPECT_EQ(model.emptyLine(), "");
}

TEST_F(ReconcileModelTest, OpeningAnUnknownRunShowsTheHistoryAndNoError)
{
    // A run is opened first so that there is something to close; with nothing open, the wait for
    // an empty watching() could pass at once.
    openRun(repairRun("r1"));
    fake.route("GET /v1/repairs/nope", 404, apiError("No such reconciliation."));
    model.watch(QStringLiteral("nope"));
    ASSERT_TRUE(waitUntil([&] { return !model.watching(); }));
    // A 404 on opening counts neither as an error nor as a missed poll.
    EXPECT_FALSE(model.hasError());
    EXPECT_EQ(model.missedPolls(), 0);
}

TEST_F(ReconcileModelTest, FollowsEverySecondUntilSettled)
{
    Reconciliation run = repairRun("r1");
    openRun(run);
    model.followWatched();
    awaitArmed();
    EXPECT_EQ(fake.reads("r1"), 2) << "the open and the loop's first read, at once";
    tick();
    awaitArmed();
    EXPECT_EQ(fake.reads("r1"), 3);

    // The run settles: the loop starts again on the new state, reads once more and ends.
    run.state = "succeeded";
    run.settled = true;
    fake.run(run);
    tick();
    ASSERT_TRUE(waitUntil([&] { return !model.following(); }));
    EXPECT_EQ(model.watching()->state, "succeeded");
    EXPECT_EQ(clock->pendingAlarms(), 0u);
    // The open is read 1, the loop's first read is 2, the two ticks are 3 and 4, and the restarted
    // loop's last read is 5.
    EXPECT_EQ(fake.reads("r1"), 5);
}

TEST_F(ReconcileModelTest, ASettledRunIsReadOnceAndTheLoopEnds)
{
    openRun(repairRun("r1", "failed"));
    model.followWatched();
    ASSERT_TRUE(waitUntil([&] { return !model.following(); }));
    // One read for the open and one for the loop: even a run that was settled when opened is read
    // once more before following ends.
    EXPECT_EQ(fake.reads("r1"), 2);
    EXPECT_EQ(clock->pendingAlarms(), 0u);
}

// Reads are a second apart, so the number of misses in a row doubles as the seconds in the text:
// misses 1 and 2 stay silent, the third gives "3 seconds" and the fourth "4 seconds".
TEST_F(ReconcileModelTest, StalenessFromTheThirdFailedReadUntilAGoodOne)
{
    const Reconciliation run = repairRun("r1");
    openRun(run);
    fake.failRun("r1", "The engine lost it.");
    model.followWatched();
    awaitArmed();
    EXPECT_EQ(model.missedPolls(), 1);
    tick();
    awaitArmed();
    EXPECT_EQ(model.missedPolls(), 2);
    EXPECT_FALSE(model.hasError()) << "one or two misses say nothing";
    tick();
    awaitArmed();
    EXPECT_EQ(model.error(), stale(3));
    EXPECT_EQ(model.watching(), run) << "the last good copy stays";
    tick();
    awaitArmed();
    EXPECT_EQ(model.error(), stale(4));
    // Back to the history keeps the text; the next good read of any run clears it.
    fake.run(run);
    tick();
    awaitArmed();
    EXPECT_FALSE(model.hasError());
    EXPECT_EQ(model.missedPolls(), 0);
}

TEST_F(ReconcileModelTest, AReadWeCancelledCountsNothing)
{
    openRun(repairRun("r1"));
    // The delay keeps the loop's first read in flight, so that endFollow() cancels a request that
    // has been sent but not answered.
    fake.failRun("r1", "The engine lost it.", 300ms);
    model.followWatched();
    ASSERT_TRUE(waitUntil([&] { return fake.reads("r1") == 2; }));
    model.endFollow();
    // A fresh loop fails once: the count is one, whenever the cancelled read ends.
    fake.failRun("r1", "The engine lost it.");
    model.followWatched();
    awaitArmed();
    // If the cancelled read were counted as well, this would be 2.
    EXPECT_EQ(model.missedPolls(), 1);
    EXPECT_FALSE(model.hasError());
}

TEST_F(ReconcileModelTest, APollThatBringsNoNewsDoesNotNotify)
{
    Reconciliation run = repairRun("r1");
    openRun(run);
    // Both spies are made after the run is open, so the signals of opening it are not counted.
    QSignalSpy watching(&model, &ReconcileModel::watchingChanged);
    QSignalSpy view(model.watched(), &WatchedRun::changed);
    model.followWatched();
    awaitArmed();
    EXPECT_EQ(watching.count(), 0);
    EXPECT_EQ(view.count(), 0);
    // One changed field is enough to make the copies differ, and each signal then fires once for
    // that poll.
    run.inserted += 1;
    fake.run(run);
    tick();
    awaitArmed();
    EXPECT_EQ(watching.count(), 1);
    EXPECT_EQ(view.count(), 1);
}

TEST_F(ReconcileModelTest, APolledRunReplacesItsRowAndARunNotListedIsNotAdded)
{
    Reconciliation run = repairRun("r1");
    loadList({repairRun("r0", "succeeded"), run});
    QSignalSpy rows(model.runs(), &QAbstractItemModel::dataChanged);
    // The row was loaded with another figure, so 5000 can reach it only through a read of the
    // single run.
    run.inserted = 5000;
    openRun(run);
    model.followWatched();
    awaitArmed();
    EXPECT_EQ(model.runs()->runs()[1].inserted, 5000);
    // The open and the loop's first read both bring 5000, yet the row reports one change, because
    // the second copy is equal to the first.
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.first().at(0).toModelIndex().row(), 1);

    openRun(repairRun("r9"));
    awaitArmed();
    EXPECT_EQ(model.watching()->runID, "r9");
    EXPECT_EQ(model.runs()->rowCount(), 2);
}

TEST_F(ReconcileModelTest, LateOpenAfterBackOrASecondClickChangesNothing)
{
    QSignalSpy dropped(&model, &ReconcileModel::lateReplyDropped);
    // r1 answers 300 ms late and r2 at once, so the reply to the first click arrives after the
    // second run was asked for.
    fake.run(repairRun("r1"), 300ms);
    fake.run(repairRun("r2"));
    model.watch(QStringLiteral("r1"));
    model.watch(QStringLiteral("r2"));
    // Waiting for the drop signal makes sure the late r1 reply has come in before the open run is
    // checked.
    ASSERT_TRUE(waitUntil([&] { return dropped.count() == 1 && model.watching(); }));
    EXPECT_EQ(model.watching()->runID, "r2");

    model.watch(QStringLiteral("r1"));
    model.stopWatching();
    ASSERT_TRUE(waitUntil([&] { return dropped.count() == 2; }));
    EXPECT_FALSE(model.watching());
}

TEST_F(ReconcileModelTest, StopSendsTheStopThenReadsTheOpenRunOnce)
{
    Reconciliation run = repairRun("r1");
    // The run is opened but not followed, so the new state can reach the model only through the
    // read that cancel() makes itself.
    openRun(run);
    run.state = "cancelled";
    fake.run(run);
    fake.cancel("r1");
    model.cancel(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return model.watching()->state == "cancelled"; }));
    const auto sent = fake.sent();
    EXPECT_EQ(sent[sent.size() - 2], "POST /v1/repairs/r1/cancel?project=p1");
    EXPECT_EQ(sent.back(), "GET /v1/repairs/r1?project=p1");
}

TEST_F(ReconcileModelTest, AFailedStopStaysThroughAGoodPoll)
{
    openRun(repairRun("r1"));
    fake.cancel("r1", 409, "The run has already ended.");
    model.cancel(QStringLiteral("r1"));
    // The second read shows that the run is read again even when the engine refuses the stop.
    ASSERT_TRUE(waitUntil([&] { return fake.reads("r1") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return model.hasError(); }));
    model.followWatched();
    awaitArmed();
    // A good poll clears the staleness text but not this one, which came from an action of the
    // user.
    EXPECT_EQ(model.error(), "The run has already ended.");
}

TEST_F(ReconcileModelTest, StopFromTheHistorySendsOnlyTheStop)
{
    loadList({repairRun("r1")});
    // The failed load puts up an error line on purpose: with no run open, its clearing is the sign
    // that the stop was answered.
    fake.list({}, 500);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return !model.loading() && model.hasError(); }));
    fake.cancel("r1");
    model.cancel(QStringLiteral("r1"));
    // A good stop clears the error line: that is when it has been answered.
    ASSERT_TRUE(waitUntil([&] { return !model.hasError(); }));
    EXPECT_EQ(fake.sent().back(), "POST /v1/repairs/r1/cancel?project=p1");
    EXPECT_EQ(model.runs()->runs()[0].state, "running") << "the row keeps its state until the next load";
}

TEST_F(ReconcileModelTest, DeletingTheOpenRunClosesItRemovesTheRowAndReloads)
{
    loadList({repairRun("r0", "succeeded"), repairRun("r1", "failed")});
    openRun(repairRun("r1", "failed"));
    fake.remove("r1");
    fake.list({repairRun("r0", "succeeded")});
    QSignalSpy removed(model.runs(), &QAbstractItemModel::rowsRemoved);
    model.delete_(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return !model.watching(); }));
    EXPECT_EQ(removed.count(), 1) << "the row goes at once";
    // The first list read is loadList's own and the second is the reload after the delete.
    ASSERT_TRUE(waitUntil([&] { return fake.count("GET /v1/repairs?project=p1") == 2 && !model.loading(); }));
    EXPECT_EQ(model.runs()->rowCount(), 1);
}

TEST_F(ReconcileModelTest, AFailedDeleteKeepsTheRunAndSaysWhy)
{
    loadList({repairRun("r1", "failed")});
    fake.remove("r1", 409, "Stop the run before deleting it.");
    model.askDelete(QStringLiteral("r1"));
    ASSERT_TRUE(model.confirmingDelete());
    model.confirmDelete();
    // The confirmation closes as soon as it is confirmed, before the engine has replied, so a
    // refusal shows on the error line instead.
    EXPECT_FALSE(model.confirmingDelete());
    ASSERT_TRUE(waitUntil([&] { return model.hasError(); }));
    EXPECT_EQ(model.error(), "Stop the run before deleting it.");
    EXPECT_EQ(model.runs()->rowCount(), 1);
}

TEST_F(ReconcileModelTest, DismissingTheConfirmationDeletesNothing)
{
    loadList({repairRun("r1", "failed")});
    model.askDelete(QStringLiteral("r1"));
    // The test gives the model no locale, so the count may come with or without a grouping comma.
    EXPECT_TRUE(model.deleteMessage().contains("1,242") || model.deleteMessage().contains("1242"));
    model.dismissDelete();
    EXPECT_FALSE(model.confirmingDelete());
    EXPECT_EQ(fake.count("DELETE /v1/repairs/r1?project=p1"), 0);
}

TEST_F(ReconcileModelTest, RevealsOnlyAWrittenScript)
{
    Reconciliation run = repairRun("r1", "running");
    run.scriptPath = "/home/u/fix.sql";
    openRun(run);
    EXPECT_FALSE(model.revealScript()) << "not while the run still writes it";
    run.state = "succeeded";
    openRun(run);
    EXPECT_TRUE(model.revealScript());
    // A single path here shows that the refused call above did not reach the file manager.
    EXPECT_EQ(reveal.revealed, QStringList{"/home/u/fix.sql"});
}

} // namespace
} // namespace pindrel::test
