/*
 * Drives a CompareModel through loading, following, starting, stopping, deleting and applying
 * comparisons, with a scripted engine and a fake clock behind it. The model's calls return before
 * the engine has answered, so a test first waits for a state, a callback or a number of requests
 * and then checks the result. To show that something did not happen, it lets the outstanding work
 * finish first. The follow loop sleeps on the fake clock, so a test brings on the next poll by
 * advancing it.
 */
#include "features/comparisons/model/CompareModel.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

struct CompareModelTest : ::testing::Test {
    CompareEngine fake;
    // Shared between the test and the model, so advancing it here wakes the model's loop.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<CompareModel> model;

    void SetUp() override
    {
        model = std::make_unique<CompareModel>();
        model->setClock(clock);
        model->setClient(fake.routes.client());
        model->setProject(QStringLiteral("p1"));
        QAbstractItemModelTester tester(model->history(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // Meant to be called after load(), which raises the loading flag before it returns; otherwise
    // this would be true at once.
    bool loaded()
    {
        return waitUntil([&] { return !model->loading(); });
    }
    // Counts the reads of one run, opening and polls alike. The query has to match the project
    // given in SetUp().
    int gets(const std::string& runID) { return fake.routes.count("GET /v1/comparisons/" + runID + "?project=p1"); }
};

TEST_F(CompareModelTest, LoadAppliesRunsThenPlansAndKeepsWhatLandedOnAPartialFailure)
{
    fake.runs({comparisonRun("r1", "succeeded"), comparisonRun("r2", "running")}).plans(2);
    model->load();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(model->runs().size(), 2u);
    EXPECT_EQ(model->plans().size(), 2u);
    EXPECT_FALSE(model->error());

    // The plans read fails after the runs read succeeded: new runs, old plans, the engine's message.
    fake.runs({comparisonRun("r3", "succeeded")}).plans(0, 400);
    model->load();
    ASSERT_TRUE(loaded());
    ASSERT_EQ(model->runs().size(), 1u);
    EXPECT_EQ(model->runs()[0].runID, "r3");
    // These are the two plans of the first load: a failed read does not empty the list.
    EXPECT_EQ(model->plans().size(), 2u);
    EXPECT_EQ(model->error(), QStringLiteral("plans refused"));

    // The runs read fails: both lists stay, the runs' failure is the text.
    fake.runs({}, 400).plans(5);
    model->load();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(model->runs().size(), 1u);
    // Five plans were on offer, yet the old two remain, so the plans are not taken over when the
    // runs read fails.
    EXPECT_EQ(model->plans().size(), 2u);
    EXPECT_EQ(model->error(), QStringLiteral("runs refused"));
}

TEST_F(CompareModelTest, ThePlansAreAnnouncedAgainOnlyWhenAFieldTheWizardShowsChanged)
{
    fake.runs({}).plans(2);
    model->load();
    ASSERT_TRUE(loaded());
    // Attached after the first load, so that load's announcement is not counted. The second load
    // brings an identical body and must stay silent.
    QSignalSpy plans(model.get(), &CompareModel::plansChanged);
    model->load();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(plans.count(), 0);

    // Same id and revision, another target: the wizard's card shows it.
    auto body = json::Json::parse(plansBody(2));
    body["plans"][1]["target_database"] = "shop_archive";
    fake.routes.route("GET /v1/plans", 200, body.dump());
    model->load();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(plans.count(), 1);
    EXPECT_EQ(model->plans()[1].targetDatabase, "shop_archive");
}

TEST_F(CompareModelTest, FollowLoopPollsEverySecondAndSaysSoFromTheThirdFailedPoll)
{
    Comparison running = comparisonRun("r1", "running");
    fake.run(running);
    model->watch(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return model->watching().has_value(); }));
    // Opening the run polls at once, then once a second.
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 2 && clock->pendingAlarms() == 1; }));

    fake.run(running, 500);
    // Waits for the reply to be handled and the next alarm to be set, not just for the request. If
    // the clock moved before the loop was asleep again, that second would wake nothing and the
    // counts would slip.
    const auto failPoll = [&](int expectedGets) {
        clock->advance(std::chrono::seconds(1));
        return waitUntil([&] { return gets("r1") == expectedGets && clock->pendingAlarms() == 1; });
    };
    ASSERT_TRUE(failPoll(3));
    ASSERT_TRUE(failPoll(4));
    // Two polls in a row may fail without a word. The third brings the text with "3 seconds" and
    // the fourth makes it 4, one second for each missed poll.
    EXPECT_EQ(model->missedPolls(), 2);
    EXPECT_FALSE(model->error());
    ASSERT_TRUE(failPoll(5));
    ASSERT_TRUE(model->error());
    EXPECT_TRUE(model->error()->startsWith(
        QStringLiteral("Pindrel has not been able to read this comparison for 3 seconds, so the figures below may be out of date. ")));
    ASSERT_TRUE(failPoll(6));
    EXPECT_TRUE(model->error()->contains(QStringLiteral("for 4 seconds")));

    // A good poll clears the text and the count; a settled run ends the loop.
    Comparison done = running;
    done.state = "succeeded";
    fake.run(done);
    clock->advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return model->watching() && model->watching()->state == "succeeded"; }));
    // Six reads were made up to the last failure. The seventh brings the succeeded state, and the
    // eighth is the single poll of the loop started for it.
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 8; })); // the new state's loop polls once
    EXPECT_EQ(model->missedPolls(), 0);
    EXPECT_FALSE(model->error());
    QCoreApplication::processEvents();
    // No alarm is left, so the loop has ended and is not merely asleep.
    EXPECT_EQ(clock->pendingAlarms(), 0u);
}

TEST_F(CompareModelTest, AGoodPollKeepsTheTextOfAnEarlierFailedStop)
{
    Comparison done = comparisonRun("r1", "succeeded");
    fake.run(done);
    fake.routes.route("POST /v1/comparisons/r1/cancel", 409, apiError("already finished"));
    model->watch(QStringLiteral("r1"));
    // The run has already finished, so there is one read to open it and one poll, and then the
    // loop stops. The third read below therefore comes from the cancel.
    ASSERT_TRUE(waitUntil([&] { return model->watching().has_value() && gets("r1") == 2; }));
    model->cancel(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return gets("r1") == 3; }));
    // The poll's reply has landed, not only its request.
    ASSERT_TRUE(waitForEngineWork());
    // A good poll clears the text about missed polls, but it must leave a message that came from
    // another action.
    EXPECT_EQ(model->error(), QStringLiteral("already finished"));
}

TEST_F(CompareModelTest, StartSendsTheRangeOnlyWhenGivenThenListsAndOpensTheNewRun)
{
    fake.runs({comparisonRun("r9", "running")}).plans(1).run(comparisonRun("r9", "running"));
    fake.routes.route("POST /v1/plans/plan-1/compare", 200, R"({"run_id":"r9","tables":3})");
    // The outer optional tells whether the callback has run, the inner one whether a run was
    // started. A plain optional could not tell a refused start from one still waiting.
    std::optional<std::optional<QString>> result;
    model->start("plan-1", 2100, [&](std::optional<QString> id) { result = id; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QStringLiteral("r9"));
    EXPECT_EQ(fake.routes.lastBody("POST /v1/plans/plan-1/compare"), json::Json::parse(R"({"range_rows":2100})"));
    // No further wait is needed: the new run is open and the list is read before the callback is
    // made.
    ASSERT_TRUE(model->watching());
    EXPECT_EQ(model->watching()->runID, "r9");
    EXPECT_EQ(model->runs().size(), 1u);

    result.reset();
    model->start("plan-1", std::nullopt, [&](std::optional<QString> id) { result = id; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    // Without a range the key is left out altogether; the body is an empty object, not one with a
    // null in it.
    EXPECT_EQ(fake.routes.lastBody("POST /v1/plans/plan-1/compare"), json::Json::object());

    // A refused start opens nothing and says why.
    fake.routes.route("POST /v1/plans/plan-1/compare", 409, apiError("a comparison is already running"));
    // The starts above left r9 open. It is closed here so that the check below shows the refused
    // start opened nothing.
    model->stopWatching();
    result.reset();
    model->start("plan-1", std::nullopt, [&](std::optional<QString> id) { result = id; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(model->watching());
    EXPECT_EQ(model->error(), QStringLiteral("a comparison is already running"));
}

TEST_F(CompareModelTest, CompareAgainWithoutAPlanSendsNothing)
{
    Comparison orphan = comparisonRun("r1", "failed");
    orphan.planID.clear();
    model->compareAgain(orphan);
    EXPECT_EQ(model->error(), QStringLiteral("This comparison has no plan behind it, so there is nothing to run again."));
    // The error is set within the call itself. Running the event loop gives a request that was
    // merely queued the chance to show up in sent().
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.routes.sent().empty());
}

TEST_F(CompareModelTest, DeletingTheWatchedRunClearsItAndListsAgainButAFailedDeleteChangesNothing)
{
    fake.runs({comparisonRun("r1", "succeeded"), comparisonRun("r2", "failed")}).plans(1).run(comparisonRun("r1", "succeeded"));
    model->load();
    ASSERT_TRUE(loaded());
    model->watch(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return model->watching().has_value(); }));

    fake.routes.route("DELETE /v1/comparisons/r1", 500, apiError("disk full"));
    model->deleteRun(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return model->error().has_value(); }));
    EXPECT_TRUE(model->watching());
    EXPECT_EQ(model->runs().size(), 2u);

    fake.routes.route("DELETE /v1/comparisons/r1", 200, "{}");
    // The shorter list is scripted before the delete, because a successful delete reads the list
    // again.
    fake.runs({comparisonRun("r2", "failed")});
    model->deleteRun(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return !model->watching().has_value(); }));
    EXPECT_EQ(model->runs().size(), 1u);
    // Lets that reading of the list finish. The "disk full" text of the first attempt must be gone
    // by then.
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(model->error());
}

TEST_F(CompareModelTest, AWatchOfAnUnreadableRunStaysOnTheHistoryWithoutAText)
{
    fake.routes.route("GET /v1/comparisons/gone", 404, apiError("no such comparison"));
    model->watch(QStringLiteral("gone"));
    // The first wait sees the request leave and the second lets its reply land. Only after both
    // does an empty watching() mean that the 404 was handled.
    ASSERT_TRUE(waitUntil([&] { return fake.routes.sent().size() == 1; }));
    ASSERT_TRUE(waitForEngineWork());
    EXPECT_FALSE(model->watching());
    EXPECT_FALSE(model->error());
}

TEST_F(CompareModelTest, ApplyReturnsTheReconciliationAndLeavesTheHandOverToTheCaller)
{
    fake.routes.route("POST /v1/comparisons/r1/apply", 200, R"({"run_id":"rep-1","tables":2,"allow_deletes":false})");
    std::optional<std::optional<QString>> result;
    // The empty list and the missing range add nothing to the request: its body holds
    // "allow_deletes" alone.
    model->apply(comparisonRun("r1", "succeeded"), false, {}, std::nullopt, [&](std::optional<QString> id) { result = id; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QStringLiteral("rep-1"));
    // The new id reaches the caller through the callback, and the model does not mark the
    // reconciliation as opened by itself.
    EXPECT_TRUE(model->openedReconciliation().isEmpty());
    EXPECT_EQ(fake.routes.lastBody("POST /v1/comparisons/r1/apply"), json::Json::parse(R"({"allow_deletes":false})"));
}

} // namespace
} // namespace pindrel::test
