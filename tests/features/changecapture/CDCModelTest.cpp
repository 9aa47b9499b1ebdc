// The change-capture model against a fake engine: the load and its rules, the follow loop's pace on a
// stepped clock, and each operation's error and reload rule.
#include "features/changecapture/model/CDCModel.h"
#include "records/mapping/DriftReport.h"
#include "tests/features/changecapture/CDCFake.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// The model is declared last and so is destroyed first, while the fake engine and the clock it was
// given still exist.
class CDCModelTest : public ::testing::Test {
protected:
    CDCFake fake;
    // Shared with the model, so the test can move time and count the alarms that the model has
    // pending.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<CDCModel> model;

    void SetUp() override
    {
        model = std::make_unique<CDCModel>();
        model->setClock(clock);
        model->setClient(fake.client());
        model->setProject("proj 1");
        // In fatal mode the tester aborts the program when a row model breaks the item-model
        // contract, for example by wrong insert or remove signals. The parent frees the testers
        // together with the model, also when a test resets it early.
        new QAbstractItemModelTester(model->streamRows(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     model.get());
        new QAbstractItemModelTester(model->unfollowedRows(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     model.get());
    }

    // Returns once the load has answered, whether it succeeded or failed: the callback carries no
    // result, so a test that cares looks at `error()` afterwards.
    void load()
    {
        bool done = false;
        model->load([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
};

// Plans p1 and p2 have streams, and p2's counts although it is stopped, so p3 and p4 are left, in
// the order of the plan list. Of the runs, r1 wins over r2 for p3, and r3 is no running copy
// because it has succeeded.
TEST_F(CDCModelTest, LoadReadsStreamsPlansAndRunningCopiesKeepingTheFirstRunOfAPlan)
{
    fake.streams({makeStream("p1"), makeStream("p2", "stopped")})
        .plans({makePlan("p3"), makePlan("p1"), makePlan("p2"), makePlan("p4")})
        .runs({makeRun("r1", "p3"), makeRun("r2", "p3"), makeRun("r3", "p4", "succeeded")});
    load();

    EXPECT_EQ(model->streams().size(), 2u);
    ASSERT_EQ(model->snapshotting().size(), 1u);
    EXPECT_EQ(model->snapshotting().at("p3").runID, "r1");
    const auto unfollowed = model->unfollowed();
    ASSERT_EQ(unfollowed.size(), 2u);
    EXPECT_EQ(unfollowed[0].id, "p3");
    EXPECT_EQ(unfollowed[1].id, "p4");
    EXPECT_FALSE(model->loading());
    EXPECT_FALSE(model->error());
    EXPECT_FALSE(model->showsEmpty());
    // The space in the project "proj 1" must arrive percent-encoded in the query.
    EXPECT_EQ(fake.count("GET /v1/cdc?project=proj%201"), 1);

    // The rows the page draws.
    auto* rows = model->streamRows();
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->value(0, "stateTitle"), "Following");
    EXPECT_EQ(rows->value(0, "action"), "Stop");
    EXPECT_EQ(rows->value(0, "position"), "mysql-bin.000042:1234");
    EXPECT_EQ(rows->value(1, "stateTitle"), "Stopped");
    EXPECT_EQ(rows->value(1, "action"), "Start");
    EXPECT_EQ(model->unfollowedRows()->value(0, "snapshotting"), true);
    EXPECT_EQ(model->unfollowedRows()->value(1, "snapshotting"), false);
}

// The first load puts a copy in place, so the empty map at the end shows that the unreadable list
// replaced it. The failed round in between sets an error, so its absence at the end shows that the
// last load counted as a success.
TEST_F(CDCModelTest, AnUnreadableSnapshotListCountsAsNoCopyAndTheLoadStillSucceeds)
{
    fake.streams({}).plans({makePlan("p1")}).runs({makeRun("r1", "p1")});
    load();
    ASSERT_EQ(model->snapshotting().size(), 1u);

    fake.refuse("GET /v1/cdc", "down for a moment");
    load();
    ASSERT_TRUE(model->error());

    fake.streams({}).refuse("GET /v1/snapshots", "no snapshots today");
    load();
    EXPECT_TRUE(model->snapshotting().empty());
    EXPECT_FALSE(model->error());
}

TEST_F(CDCModelTest, AFailedReadKeepsWhatWasNotYetReplaced)
{
    // The run belongs to p9, which is not among the plans; the model keeps it all the same, as the
    // count of 1 below shows.
    fake.streams({makeStream("p1")}).plans({makePlan("p1")}).runs({makeRun("r1", "p9")});
    load();

    // The streams fail: everything stays.
    fake.refuse("GET /v1/cdc", "streams are locked");
    load();
    EXPECT_EQ(model->errorText(), "streams are locked");
    EXPECT_EQ(model->streams().size(), 1u);
    EXPECT_EQ(model->plans().size(), 1u);
    EXPECT_EQ(model->snapshotting().size(), 1u);
    EXPECT_FALSE(model->loading());
    EXPECT_FALSE(model->showsEmpty());

    // The plans fail after the streams were read: the streams are new, the rest is old.
    fake.streams({makeStream("p1"), makeStream("p2")}).refuse("GET /v1/plans", "plans are locked");
    load();
    EXPECT_EQ(model->errorText(), "plans are locked");
    EXPECT_EQ(model->streams().size(), 2u);
    EXPECT_EQ(model->plans().size(), 1u);
    EXPECT_EQ(model->snapshotting().size(), 1u);
}

// All lists are empty throughout, so what switches the note on is the load's success: it stays off
// before the first load and after a failed one.
TEST_F(CDCModelTest, TheEmptyProjectNoteShowsOnlyAfterALoadThatSucceeded)
{
    fake.refuse("GET /v1/cdc", "no engine").plans({}).runs({});
    EXPECT_FALSE(model->showsEmpty());
    load();
    EXPECT_FALSE(model->showsEmpty());
    fake.streams({});
    load();
    EXPECT_TRUE(model->showsEmpty());
}

// The spies are made after the first load, so they see the second one alone, which reads the same
// data.
TEST_F(CDCModelTest, APollWithNoNewsNotifiesOnlyLoading)
{
    fake.streams({makeStream("p1")}).plans({makePlan("p1"), makePlan("p2")}).runs({makeRun("r", "p2")});
    load();
    QSignalSpy streams(model.get(), &CDCModel::streamsChanged);
    QSignalSpy plans(model.get(), &CDCModel::plansChanged);
    QSignalSpy runs(model.get(), &CDCModel::snapshottingChanged);
    QSignalSpy error(model.get(), &CDCModel::errorChanged);
    QSignalSpy loading(model.get(), &CDCModel::loadingChanged);
    QSignalSpy rows(model->streamRows(), &QAbstractItemModel::dataChanged);
    load();
    EXPECT_EQ(streams.count() + plans.count() + runs.count() + error.count() + rows.count(), 0);
    // Loading goes on and then off again, which makes two signals.
    EXPECT_EQ(loading.count(), 2);
}

// `makePlan` gives both versions the same `updatedAt`, so a model that compared plans by that time
// alone would miss the new name. The row must change in place, with one `dataChanged`.
TEST_F(CDCModelTest, ARenamedPlanIsRedrawnThoughItsRevisionIsTheSame)
{
    fake.streams({}).plans({makePlan("p1")}).runs({});
    load();
    auto renamed = makePlan("p1");
    renamed.name = "Renamed";
    fake.plans({renamed});
    QSignalSpy rows(model->unfollowedRows(), &QAbstractItemModel::dataChanged);
    load();
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(model->unfollowedRows()->value(0, "name"), "Renamed");
}

// `rowsBuilt` is a running total, so the checks compare it with the value after the first load: +0
// for a copy that starts, +1 for a stream that moved, and +2 in all once p3 has a stream.
TEST_F(CDCModelTest, EachChangeWorksOutOnlyTheRowsItTouches)
{
    fake.streams({makeStream("p1"), makeStream("p4")}).plans({makePlan("p1"), makePlan("p2"), makePlan("p3")}).runs({});
    load();
    const int built = model->rowsBuilt();

    // A copy starting only marks its plan's row.
    fake.runs({makeRun("r1", "p2")});
    load();
    EXPECT_EQ(model->rowsBuilt(), built);
    EXPECT_EQ(model->unfollowedRows()->value(0, "snapshotting"), true);
    EXPECT_EQ(model->unfollowedRows()->value(1, "snapshotting"), false);

    // A stream's figures moving works out its own row again, no other stream's and no plan's.
    auto moved = makeStream("p1");
    moved.cycles += 1;
    fake.streams({moved, makeStream("p4")});
    load();
    EXPECT_EQ(model->rowsBuilt(), built + 1);
    EXPECT_EQ(model->streamRows()->value(0, "cycles"), QString::number(moved.cycles));

    // A plan becoming followed leaves the unfollowed table without its row being worked out again.
    fake.streams({moved, makeStream("p4"), makeStream("p3")});
    load();
    // The one row added since the last check is p3's new stream row. The p2 row stays in the
    // unfollowed table as it was, with its mark.
    EXPECT_EQ(model->rowsBuilt(), built + 2);
    ASSERT_EQ(model->unfollowedRows()->count(), 1);
    EXPECT_EQ(model->unfollowedRows()->value(0, "planID"), "p2");
    EXPECT_EQ(model->unfollowedRows()->value(0, "snapshotting"), true);
}

// Lookups by plan id answer the first match in list order, and null for an id that is not there.
// p2 is a plan without a stream, so `plan` would find it but `stream` does not.
TEST_F(CDCModelTest, ARepeatedPlanIDAnswersItsFirstStreamAndPlan)
{
    auto first = makePlan("p1");
    first.name = "First";
    auto second = makePlan("p1");
    second.name = "Second";
    fake.streams({makeStream("p1"), makeStream("p1", "stopped")}).plans({first, second, makePlan("p2")}).runs({});
    load();
    ASSERT_NE(model->stream("p1"), nullptr);
    EXPECT_EQ(model->stream("p1")->state, "running");
    ASSERT_NE(model->plan("p1"), nullptr);
    EXPECT_EQ(model->plan("p1")->name, "First");
    EXPECT_EQ(model->stream("p2"), nullptr);
    EXPECT_EQ(model->plan("p9"), nullptr);
    // Both p1 plans leave the unfollowed table, since what counts is the id and not the single
    // entry.
    ASSERT_EQ(model->unfollowedRows()->count(), 1);
    EXPECT_EQ(model->unfollowedRows()->value(0, "planID"), "p2");
}

// One stream list and the pause, in seconds, that it should lead to. `name` becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct PaceCase {
    const char* name;
    std::vector<CDCStream> streams;
    double pause;
};

CDCStream withTable(std::string table)
{
    auto s = makeStream("p1");
    s.currentTable = std::move(table);
    return s;
}

class FollowPace : public CDCModelTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(FollowPace, TheNextRoundComesAfterThePauseTheStreamsCallFor)
{
    fake.streams(GetParam().streams).plans({}).runs({});
    model->follow();
    // The pause starts when the alarm is armed, so the test waits for that before it moves the
    // clock; time advanced earlier would not count towards it.
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    EXPECT_EQ(fake.loads(), 1);
    // Stops just short of the pause and then completes it: with a pause of 3, the alarm is still
    // pending at 2.99 s and gone at 3 s.
    clock->advance(AlarmClock::Seconds(GetParam().pause - 0.01));
    EXPECT_EQ(clock->pendingAlarms(), 1u);
    clock->advance(AlarmClock::Seconds(0.01));
    EXPECT_EQ(clock->pendingAlarms(), 0u) << "the next round arms only once it has ended";
    ASSERT_TRUE(waitUntil([&] { return fake.loads() == 2 && clock->pendingAlarms() == 1; }));
}

// One busy stream sets the pace for the whole list: p0 alone would give 3, but p1 sweeping a table
// brings it to 1. A table name that is present but empty does not count as sweeping. A stream that
// is stopped, or running but not live here, gives the same 10 as no stream.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowPace,
    ::testing::Values(PaceCase{"NoStreams", {}, 10}, PaceCase{"Sweeping", {makeStream("p0"), withTable("orders")}, 1},
                      PaceCase{"EmptyTableIsNotBusy", {withTable("")}, 3},
                      PaceCase{"RunningNotLiveHere", {makeStream("p1", "running", false)}, 10},
                      PaceCase{"Stopped", {makeStream("p1", "stopped")}, 10}),
    [](const auto& p) { return std::string(p.param.name); });

// The failed round keeps the streams read before it, one of them live, so the pause stays at 3 s
// and does not fall back to the 10 s of an empty list. The last step shows that the loop goes on
// after a failure.
TEST_F(CDCModelTest, AFailedRoundKeepsThePaceOfTheLastGoodOne)
{
    fake.streams({makeStream("p1")}).plans({}).runs({});
    model->follow();
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    fake.refuse("GET /v1/cdc", "gone");
    clock->advance(3s);
    ASSERT_TRUE(waitUntil([&] { return fake.loads() == 2 && clock->pendingAlarms() == 1; }));
    EXPECT_EQ(model->followPause(), CDCModel::kLivePause);
    clock->advance(3s);
    EXPECT_TRUE(waitUntil([&] { return fake.loads() == 3; }));
}

// Destroying the model must cancel its pending alarm. The test holds the clock as well, so it can
// still be asked afterwards.
TEST_F(CDCModelTest, FollowingEndsWithTheModel)
{
    fake.empty();
    model->follow();
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    model.reset();
    EXPECT_EQ(clock->pendingAlarms(), 0u);
}

// Each operation: its engine call, what a failure leaves, and whether the model reloads after it.
struct OperationCase {
    const char* name;
    const char* route;
    // True for the operations that read the engine's state again even when it refused them.
    bool reloadsAfterFailure;
    // Brings operations with different callbacks into one form, which answers true for success.
    std::function<void(CDCModel&, std::function<void(bool)>)> run;
};

class Operations : public CDCModelTest, public ::testing::WithParamInterface<OperationCase> {};

// The refused plan list leaves an error behind before the operation runs, so the test can tell
// that the error was cleared and not merely absent.
TEST_P(Operations, ASuccessClearsTheErrorAndReloads)
{
    fake.streams({makeStream("p1", "stopped")}).plans({makePlan("p1")}).runs({});
    fake.refuse("GET /v1/plans", "stale");
    load();
    ASSERT_TRUE(model->error());
    // One body answers the routes of all five operations, so it is a full stream record, which
    // suits those that decode the reply.
    fake.plans({makePlan("p1")}).ok(GetParam().route, makeStream("p1").toJson().dump());
    const int before = fake.loads();
    std::optional<bool> result;
    GetParam().run(*model, [&](bool ok) { result = ok; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(model->error());
    // Read as soon as the operation answers, without another wait: the reload must have been
    // requested by then, and just once.
    EXPECT_EQ(fake.loads(), before + 1);
}

TEST_P(Operations, AFailureSetsTheEnginesMessageAndReloadsOnlyWhereTheRuleSays)
{
    fake.streams({makeStream("p1", "stopped")}).plans({makePlan("p1")}).runs({});
    load();
    fake.refuse(GetParam().route, "the engine said no");
    const int before = fake.loads();
    QStringList texts;
    // Records the text at each change, because an error that a reload clears would be gone by the
    // time the operation answers.
    QObject::connect(model.get(), &CDCModel::errorChanged, model.get(), [&] { texts << model->errorText(); });
    std::optional<bool> result;
    GetParam().run(*model, [&](bool ok) { result = ok; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    // `result` is left unchecked in this branch: Stop and Acknowledge derive it from `error()`,
    // which the successful reload has cleared by then, so it comes out true although the engine
    // refused.
    if (GetParam().reloadsAfterFailure) {
        // The text stands until the reload that follows succeeds and clears it.
        EXPECT_EQ(texts, (QStringList{"the engine said no", ""}));
        EXPECT_EQ(fake.loads(), before + 1);
    } else {
        EXPECT_FALSE(*result);
        EXPECT_EQ(texts, QStringList{"the engine said no"});
        EXPECT_EQ(fake.loads(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Operations,
    ::testing::Values(
        OperationCase{"Stop", "POST /v1/plans/p1/cdc/stop", true,
                      [](CDCModel& m, auto done) {
                          // The callback of `stop` carries no result, so success is read from the
                          // error that is left when it answers.
                          m.stop("p1", [&m, done] { done(!m.error()); });
                      }},
        OperationCase{"Acknowledge", "POST /v1/plans/p1/cdc/acknowledge", true,
                      [](CDCModel& m, auto done) {
                          m.acknowledgeSchemaChange("p1", [&m, done] { done(!m.error()); });
                      }},
        OperationCase{"Remove", "DELETE /v1/plans/p1/cdc", false, [](CDCModel& m, auto done) { m.remove("p1", done); }},
        OperationCase{"SetPolicy", "PUT /v1/plans/p1/cdc/policy", false,
                      [](CDCModel& m, auto done) { m.setPolicy("p1", true, false, done); }},
        OperationCase{"Start", "POST /v1/plans/p1/cdc/start", false,
                      [](CDCModel& m, auto done) { m.start("p1", true, true, done); }}),
    [](const auto& p) { return std::string(p.param.name); });

// The two flags have opposite values in each call, so swapping them on the way to the body would
// fail the test. Both calls are sent before either is answered.
TEST_F(CDCModelTest, StartAndPolicySendBothSettingsWithTheProject)
{
    fake.empty().ok("POST /v1/plans/p1/cdc/start").ok("PUT /v1/plans/p1/cdc/policy", makeStream("p1").toJson().dump());
    bool started = false;
    bool changed = false;
    model->start("p1", true, false, [&](bool ok) { started = ok; });
    model->setPolicy("p1", false, true, [&](bool ok) { changed = ok; });
    ASSERT_TRUE(waitUntil([&] { return started && changed; }));
    EXPECT_EQ(fake.lastBody("POST /v1/plans/p1/cdc/start"), (json::Json{{"allow_deletes", true}, {"disable_fk_checks", false}}));
    EXPECT_EQ(fake.lastBody("PUT /v1/plans/p1/cdc/policy"), (json::Json{{"allow_deletes", false}, {"disable_fk_checks", true}}));
    EXPECT_EQ(fake.count("POST /v1/plans/p1/cdc/start?project=proj%201"), 1);
}

// The caller passes only the two stream settings; `clear_targets` is added by the model, and the
// settings travel under `follow_after` for the stream that comes after the copy.
TEST_F(CDCModelTest, ACopyStartReplacesTheTargetHandsOverAndAnswersItsRunAfterTheReload)
{
    fake.empty().ok("POST /v1/plans/p1/snapshot", R"({"run_id":"run-9","tables":2})");
    std::optional<std::string> runID;
    bool answered = false;
    model->startSnapshot("p1", true, false, [&](std::optional<std::string> id) {
        runID = id;
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_EQ(runID, "run-9");
    EXPECT_EQ(fake.loads(), 1);
    EXPECT_EQ(fake.lastBody("POST /v1/plans/p1/snapshot"),
              (json::Json{{"clear_targets", true}, {"follow_after", {{"allow_deletes", true}, {"disable_fk_checks", false}}}}));

    // `runID` still holds "run-9" from the first half, so finding it empty below shows that the
    // refusal answered with no id. The load count stays at 1, because a refused copy does not
    // reload.
    fake.refuse("POST /v1/plans/p1/snapshot", "copy refused");
    answered = false;
    model->startSnapshot("p1", false, false, [&](std::optional<std::string> id) {
        runID = id;
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(runID);
    EXPECT_EQ(model->errorText(), "copy refused");
    EXPECT_EQ(fake.loads(), 1);
}

// The preflight goes first: an error set by `readiness` would still be standing and would hide
// whether the preflight had set one.
TEST_F(CDCModelTest, AFailedReadinessSetsTheErrorAFailedPreflightDoesNot)
{
    fake.refuse("POST /v1/plans/p1/cdc/preflight", "cannot read the log")
        .refuse("POST /v1/plans/p1/snapshot/preflight", "cannot plan the copy");
    bool readinessAnswered = false;
    bool preflightAnswered = false;
    model->snapshotPreflight("p1", [&](auto p) {
        EXPECT_FALSE(p);
        preflightAnswered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return preflightAnswered; }));
    EXPECT_FALSE(model->error());
    model->readiness("p1", [&](auto r) {
        EXPECT_FALSE(r);
        readinessAnswered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return readinessAnswered; }));
    EXPECT_EQ(model->errorText(), "cannot read the log");
    EXPECT_EQ(fake.loads(), 0);
}

TEST_F(CDCModelTest, ARecheckSendsApplyOffAndNeverReloads)
{
    ReconcileEnvelope reply;
    Drift applied;
    applied.kind = "column_added";
    applied.side = "source";
    applied.table = "orders";
    applied.applied = true;
    // The same entry twice, to show that the report keeps both and does not merge equal ones.
    reply.drift = {applied, applied};
    fake.ok("POST /v1/plans/p1/reconcile", reply.toJson().dump());
    std::optional<DriftReport> report;
    bool answered = false;
    model->recheckPlan("p1", [&](auto r) {
        report = std::move(r);
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->applied().size(), 2u);
    EXPECT_EQ(fake.count("POST /v1/plans/p1/reconcile"), 1);
    EXPECT_EQ(fake.loads(), 0);
}

} // namespace
} // namespace pindrel::test
