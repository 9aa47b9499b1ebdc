// A stream's detail against a fake engine: its reads of activity and events (on opening, per cycle, per
// level, late replies for another level dropped), the re-check, removal and the policy switches.
#include "features/changecapture/detail/StreamDetail.h"
#include "tests/features/changecapture/CDCFake.h"
#include "tests/features/changecapture/HeldOwnerCheck.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Builds an events reply in the order given. Each pair supplies the id and level, and the rest
// follows from the id: {2, "warn"} becomes "event 2", stamped two seconds after the base time, so
// a higher id is also a later event.
std::string eventsReply(std::vector<std::pair<std::int64_t, std::string>> events)
{
    std::vector<CDCEvent> list;
    for (const auto& [id, level] : events) {
        CDCEvent e;
        e.id = id;
        e.level = level;
        e.type = "cycle";
        e.message = "event " + std::to_string(id);
        e.at = Timestamp(std::chrono::seconds(1'700'000'000 + id));
        list.push_back(e);
    }
    return listReply("events", list);
}

// Gives each named table the same counters, so a test picks just the names. An empty list is still
// a valid reply, one that reports no tables.
std::string activityReply(std::vector<std::string> tables)
{
    std::vector<CDCTableActivity> list;
    for (auto& t : tables) {
        CDCTableActivity a;
        a.table = t;
        a.inserts = 4;
        a.rangesChecked = 8;
        a.rangesDiffered = 3;
        list.push_back(a);
    }
    return listReply("tables", list);
}

class StreamDetailTest : public ::testing::Test {
protected:
    CDCFake fake;
    HeldOwnerCheck owner;
    std::unique_ptr<CDCModel> model;
    std::unique_ptr<StreamDetail> detail;
    // The test's working copy of the stream. Editing it changes nothing by itself: it has to be
    // handed to fake.streams() again, and the model sees it at its next load.
    CDCStream stream = makeStream("p1", "stopped");

    // The routes are scripted before the model gets its client, and the model is loaded before a
    // test calls open(), so the detail starts on a stream that is already known.
    void SetUp() override
    {
        fake.streams({stream}).plans({makePlan("p1")}).runs({});
        fake.ok("GET /v1/plans/p1/cdc/activity", activityReply({"orders", "customers"}));
        fake.ok("GET /v1/plans/p1/cdc/events", eventsReply({{1, "info"}, {2, "warn"}}));
        model = std::make_unique<CDCModel>();
        model->setClock(std::make_shared<FakeClock>());
        model->setClient(fake.client());
        model->setProject("proj");
        load();
    }

    // Returns once the model has called back, so a test can check the new state on the next line.
    // An ASSERT that fails in here leaves this helper but does not end the test that called it.
    void load()
    {
        bool loaded = false;
        model->load([&] { loaded = true; });
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
    }

    void open()
    {
        detail = std::make_unique<StreamDetail>();
        // The testers are attached while the rows are still empty, so the first fill is checked as
        // well as later changes. They are children of the detail and are destroyed with it.
        new QAbstractItemModelTester(detail->activityRows(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     detail.get());
        new QAbstractItemModelTester(detail->eventRows(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     detail.get());
        detail->setOwnerCheck(&owner);
        detail->setModel(model.get());
        // The plan is named last, once the owner check and the model are in place.
        detail->setPlanID("p1");
    }

    /// Lets every read in flight answer.
    void settle(int events)
    {
        // The count shows that the requests went out, not that their replies were applied, hence
        // the second wait. That one ends on rows or on a failure, so settle() does not suit a test
        // whose events reply is empty: it would time out.
        ASSERT_TRUE(waitUntil([&] { return fake.countPath("GET /v1/plans/p1/cdc/events") == events; }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitUntil([&] { return detail->eventRows()->count() > 0 || !detail->loadFailure().isEmpty(); }));
    }
};

TEST_F(StreamDetailTest, OpeningReadsActivityAndEventsAndANewCycleReadsThemAgain)
{
    open();
    // Opening comes to two reads of the events. That is the baseline for the counts below, where a
    // new cycle makes it three.
    settle(2);
    ASSERT_EQ(detail->activityRows()->count(), 2);
    // 3 of 8 is 37.5%, and the fraction is dropped rather than rounded up. The figures come from
    // activityReply().
    EXPECT_EQ(detail->activityRows()->value(0, "fetched"), "3 / 8  (37%)");
    EXPECT_EQ(detail->activityRows()->value(0, "last"), "—");
    ASSERT_EQ(detail->eventRows()->count(), 2);
    EXPECT_EQ(detail->eventRows()->value(1, "levelTitle"), "Warn");
    EXPECT_EQ(fake.count("GET /v1/plans/p1/cdc/events"), 2) << "all levels: no level in the query";

    // A poll with the same cycle count reads nothing more; a new count reads once.
    load();
    EXPECT_EQ(fake.countPath("GET /v1/plans/p1/cdc/activity"), 2);
    // 8 matters just for being different from the count makeStream() gave: the change of the
    // number is what sets off the new read.
    stream.cycles = 8;
    fake.streams({stream});
    load();
    EXPECT_TRUE(waitUntil([&] { return fake.countPath("GET /v1/plans/p1/cdc/events") == 3; }));
}

TEST_F(StreamDetailTest, AFailedActivityReadKeepsTheEventsAndReadsNoEvents)
{
    open();
    settle(2);
    // No read of the opening may land after the refusal and clear its failure.
    ASSERT_TRUE(waitForEngineWork());
    fake.refuse("GET /v1/plans/p1/cdc/activity", "activity is locked");
    detail->reload();
    ASSERT_TRUE(waitUntil([&] { return !detail->loadFailure().isEmpty(); }));
    EXPECT_EQ(detail->loadFailure(), "The history could not be read: activity is locked");
    // The rows from the opening stay on show beside the failure. The events count also stays at 2,
    // because the activity is read first and a refusal there ends the round before the events are
    // asked for.
    EXPECT_EQ(detail->eventRows()->count(), 2);
    EXPECT_EQ(fake.countPath("GET /v1/plans/p1/cdc/events"), 2);

    ASSERT_TRUE(waitForEngineWork());
    fake.ok("GET /v1/plans/p1/cdc/activity", activityReply({}));
    detail->reload();
    ASSERT_TRUE(waitForEngineWork());
    EXPECT_TRUE(detail->loadFailure().isEmpty());
    // An empty activity list counts as a good read: it clears the failure and takes the two old
    // rows away, where a failed read would have kept them.
    EXPECT_EQ(detail->activityRows()->count(), 0);
}

TEST_F(StreamDetailTest, TheLevelIsSentAndAReplyForALevelNoLongerChosenIsDropped)
{
    open();
    settle(2);
    // Collects the first row's id at each change of the rows, whether the model resets, inserts or
    // updates in place. The end state alone proves little here: the errors reply lands last, so
    // event 30 would win even if event 20 had been shown for a moment.
    QStringList shown;
    const auto record = [&] { shown << detail->eventRows()->value(0, "eventID").toString(); };
    QObject::connect(detail->eventRows(), &QAbstractItemModel::modelReset, detail.get(), record);
    QObject::connect(detail->eventRows(), &QAbstractItemModel::rowsInserted, detail.get(), record);
    QObject::connect(detail->eventRows(), &QAbstractItemModel::dataChanged, detail.get(), record);
    // Warnings answers first, but only after Errors has been chosen.
    fake.ok("GET /v1/plans/p1/cdc/events", eventsReply({{20, "warn"}}), 100ms);
    detail->chooseLevel(2);
    // The warnings request has to be out before the route is scripted again, or it could be
    // answered with event 30. The late reply then arrives at about 100 ms, while the errors reply
    // is held for 400 ms.
    ASSERT_TRUE(waitUntil([&] { return fake.count("GET /v1/plans/p1/cdc/events?level=warn") == 1; }));
    fake.ok("GET /v1/plans/p1/cdc/events", eventsReply({{30, "error"}}), 400ms);
    detail->chooseLevel(3);
    ASSERT_TRUE(waitUntil([&] { return detail->eventRows()->value(0, "eventID") == "30"; }));
    EXPECT_EQ(fake.count("GET /v1/plans/p1/cdc/events?level=error"), 1);
    EXPECT_FALSE(shown.contains("20")) << shown.join(",").toStdString();

    // Level 0 sends no level in the query. count() matches the query too, so the two reads of the
    // opening and this one make 3, and the warn and error reads are left out; countPath() would
    // include them.
    detail->chooseLevel(0);
    ASSERT_TRUE(waitUntil([&] { return fake.count("GET /v1/plans/p1/cdc/events") == 3; }));
}

TEST_F(StreamDetailTest, HeaderActionsFollowTheState)
{
    open();
    EXPECT_EQ(detail->startLabel(), "Start");
    EXPECT_TRUE(detail->showsRemove());
    EXPECT_FALSE(detail->showsStop());
    EXPECT_EQ(detail->removeTitle(), "Remove change capture for Plan p1?");

    // Running with the third argument false turns Start into Resume, and Stop takes the place of
    // Remove. With the plan name empty as well, both titles fall back to the plan's id.
    stream = makeStream("p1", "running", false);
    stream.planName = "";
    fake.streams({stream});
    load();
    EXPECT_EQ(detail->startLabel(), "Resume");
    EXPECT_TRUE(detail->showsStop());
    EXPECT_FALSE(detail->showsRemove());
    EXPECT_EQ(detail->title(), "p1");
    EXPECT_EQ(detail->removeTitle(), "Remove change capture for p1?");

    // Following: no start; a plan that is gone offers none either.
    fake.streams({makeStream("p1")});
    load();
    EXPECT_EQ(detail->startLabel(), "");
    // Both the state and the plans change here. With no plan there is nothing to start, yet Remove
    // stays, so a stream that outlived its plan can still be cleared away.
    fake.streams({makeStream("p1", "error")}).plans({});
    load();
    EXPECT_EQ(detail->startLabel(), "");
    EXPECT_TRUE(detail->showsRemove());
}

TEST_F(StreamDetailTest, RemovingLeavesOnlyWhenTheEngineForgotTheStream)
{
    open();
    QSignalSpy removed(detail.get(), &StreamDetail::removed);
    fake.refuse("DELETE /v1/plans/p1/cdc", "still running");
    detail->remove();
    // The error shows that the refusal has come back. Before that, a count of zero would prove
    // nothing, since removed() could still be on its way.
    ASSERT_TRUE(waitUntil([&] { return model->error().has_value(); }));
    EXPECT_EQ(removed.count(), 0);
    fake.ok("DELETE /v1/plans/p1/cdc");
    detail->remove();
    ASSERT_TRUE(waitUntil([&] { return removed.count() == 1; }));
}

TEST_F(StreamDetailTest, TheRecheckIsBusyUntilItAnswersAndAFailureShowsTheModelsText)
{
    open();
    // The delay keeps the request open long enough to see the busy state. An envelope with nothing
    // filled in reads as a plan that still matches.
    fake.ok("POST /v1/plans/p1/reconcile", ReconcileEnvelope{}.toJson().dump(), 100ms);
    detail->runRecheck();
    EXPECT_TRUE(detail->busy());
    ASSERT_TRUE(waitUntil([&] { return !detail->busy(); }));
    EXPECT_EQ(detail->recheck(), "The plan still matches both schemas. Nothing needs changing — acknowledge to clear this.");
    fake.refuse("POST /v1/plans/p1/reconcile", "the source is unreachable");
    // Busy is raised before runRecheck() returns, so the wait below cannot end on the idle state
    // left by the first run.
    detail->runRecheck();
    ASSERT_TRUE(waitUntil([&] { return !detail->busy(); }));
    // The engine's message replaces the earlier result and stands alone, unlike loadFailure(),
    // which puts its own sentence in front.
    EXPECT_EQ(detail->recheck(), "the source is unreachable");
}

TEST_F(StreamDetailTest, DeletesOnAsksTheOwnerAndADeclineSendsAndShowsNothing)
{
    open();
    fake.ok("PUT /v1/plans/p1/cdc/policy", stream.toJson().dump());
    detail->setDeletes(true);
    // Switching deletes on stops at the question: the request depends on the owner's answer.
    ASSERT_TRUE(owner.asking());
    EXPECT_EQ(owner.reasons.last(), "allow change capture to delete rows in this target whenever they are deleted on the source");
    owner.answer(PresenceOutcome::cancelled());
    // Declining is an ordinary outcome, not a failure: the switch reads off again and the model
    // has no error to show.
    EXPECT_FALSE(detail->deletesSwitch());
    EXPECT_FALSE(model->error());

    // Off and the foreign-key switch never ask.
    detail->setForeignKeyChecksOff(true);
    // A count of 1 covers the declined change as well, since a request sent for it would have made
    // 2.
    ASSERT_TRUE(waitUntil([&] { return fake.countPath("PUT /v1/plans/p1/cdc/policy") == 1; }));
    EXPECT_EQ(owner.reasons.size(), 1);
    // Each request carries both switches. "allow_deletes" is false here, so the declined wish was
    // not kept and sent along with the next change.
    EXPECT_EQ(fake.lastBody("PUT /v1/plans/p1/cdc/policy"), (json::Json{{"allow_deletes", false}, {"disable_fk_checks", true}}));
}

TEST_F(StreamDetailTest, PolicyChangesInARowAreSentOneAtATimeAndEndAsTheUserLeftThem)
{
    open();
    // The delay holds the first request open while two more changes are made. Those two are merged
    // into one: the first body has deletes off and foreign-key checks disabled, the second has
    // both the other way round.
    fake.ok("PUT /v1/plans/p1/cdc/policy", stream.toJson().dump(), 200ms);
    detail->setForeignKeyChecksOff(true);
    ASSERT_TRUE(waitUntil([&] { return fake.countPath("PUT /v1/plans/p1/cdc/policy") == 1; }));
    detail->setDeletes(true);
    owner.answer(PresenceOutcome::confirmed());
    detail->setForeignKeyChecksOff(false);
    // The switches show what the user last chose, although the first request has not been answered
    // and the second has not gone out.
    EXPECT_TRUE(detail->deletesSwitch());
    EXPECT_FALSE(detail->foreignKeySwitch());
    ASSERT_TRUE(waitUntil([&] { return fake.countPath("PUT /v1/plans/p1/cdc/policy") == 2; }));
    // The engine now holds the last change; the reload after it brings the stream so.
    stream.allowDeletes = true;
    fake.streams({stream});
    const auto sent = fake.bodies("PUT /v1/plans/p1/cdc/policy");
    EXPECT_EQ(sent[0], (json::Json{{"allow_deletes", false}, {"disable_fk_checks", true}}));
    EXPECT_EQ(sent[1], (json::Json{{"allow_deletes", true}, {"disable_fk_checks", false}}));
    // allowDeletes() reads the stored record, while deletesSwitch() can run ahead of it. Waiting
    // on the record proves that the reload has landed.
    ASSERT_TRUE(waitUntil([&] { return detail->allowDeletes(); }));
    EXPECT_TRUE(detail->deletesSwitch());
    EXPECT_FALSE(detail->foreignKeySwitch());
    // Taking over the reloaded record must not be mistaken for a new change, which would send a
    // third request.
    EXPECT_EQ(fake.countPath("PUT /v1/plans/p1/cdc/policy"), 2);
}

TEST_F(StreamDetailTest, ARecordNotifiesOnlyTheGroupsThatReadDifferently)
{
    open();
    // Lets the opening's own notifications pass before the spies are attached, so the counts start
    // from rest.
    settle(2);
    QSignalSpy state(detail.get(), &StreamDetail::streamChanged), progress(detail.get(), &StreamDetail::progressChanged),
        schema(detail.get(), &StreamDetail::schemaChanged), start(detail.get(), &StreamDetail::startChanged),
        switches(detail.get(), &StreamDetail::switchesChanged);
    // The order is state, progress, schema, start, switches; the lists below are read by position.
    const auto counts = [&] {
        return std::vector<qsizetype>{state.count(), progress.count(), schema.count(), start.count(), switches.count()};
    };
    fake.streams({stream, makeStream("p2", "running")});
    load();
    EXPECT_EQ(counts(), (std::vector<qsizetype>{0, 0, 0, 0, 0})) << "another stream moved";
    // Only a counter moves, so progress is announced and the other four groups stay quiet.
    stream.inserted = 40;
    fake.streams({stream, makeStream("p2", "running")});
    load();
    EXPECT_EQ(counts(), (std::vector<qsizetype>{0, 1, 0, 0, 0}));
    // The engine stores the change; the reload after it brings the stream so.
    stream.disableFKChecks = true;
    fake.ok("PUT /v1/plans/p1/cdc/policy", stream.toJson().dump());
    fake.streams({stream, makeStream("p2", "running")});
    // The switch notifies within this call, before any reply, which is why the counts can be
    // checked without waiting.
    detail->setForeignKeyChecksOff(true);
    EXPECT_EQ(counts(), (std::vector<qsizetype>{0, 1, 0, 0, 1})) << "the wish shows on the switch alone";
    ASSERT_TRUE(waitUntil([&] { return detail->disableFKChecks(); }));
    // Storing the policy moves the state group from 0 to 1. The switches stay at 1, because the
    // value they show did not change when the record caught up.
    EXPECT_EQ(counts(), (std::vector<qsizetype>{1, 1, 0, 0, 1})) << "the stored policy, and the switch already showed it";
}

} // namespace
} // namespace pindrel::test
