// The schedules model against a fake engine and a stepped clock: loading, the 10-second refresh, Run Now's
// in-flight set, the sweep's guards, and create, update, enable and delete with their failures.
#include "design/theme/StatusRole.h"
#include "features/schedules/model/SchedulesModel.h"
#include "tests/features/schedules/support/ScheduleFakes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeldReply.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Runs one model against a scripted engine and a clock that moves when a test advances it. SetUp
// scripts the lists, started() loads them and waits for the refresh to sleep, and refreshed()
// drives one pass at a time. Tests change a route between passes to change what the next read
// finds, and count requests to prove what was or was not sent.
class Schedules : public ::testing::Test {
protected:
    ScheduleEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    SchedulesModel model;
    Schedules()
    {
        model.setClock(clock);
        model.setClient(engine.client());
        model.setProject(QStringLiteral("p1"));
    }
    // Checks the table model's own consistency whenever it signals a change, and aborts the run on
    // a violation, so a wrong insert or reset shows up in whichever test causes it. It is declared
    // after the model and so is destroyed first.
    QAbstractItemModelTester tester{model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    // The starting point for the table's time; it has to follow clock, since members are
    // initialised in declaration order.
    const AlarmClock::TimePoint clockStart = clock->now();

    void SetUp() override
    {
        // The table's "now" moves with the stepped clock.
        model.rows()->setNow([this] {
            // The table begins at 10:00:00Z and moves by what the clock has been advanced: after
            // one refresh of 10 seconds it reads 10:00:10Z.
            return at("2026-12-15T10:00:00Z")
                + std::chrono::duration_cast<std::chrono::microseconds>(clock->now() - clockStart);
        });
        engine.list({scheduleRecord("s1", "Nightly"), scheduleRecord("s2", "Hourly", false)});
        engine.plansList({planRecord("plan-1", "Orders")});
    }

    // Waits for the end of the load and for the refresh to arm its alarm. Advancing the clock
    // before the alarm exists would wake nothing and the test would wait in vain.
    void started()
    {
        model.start();
        ASSERT_TRUE(waitUntil([&] { return !model.loading() && clock->pendingAlarms() == 1; }));
    }
    /// One pass of the refresh: the clock reaches it, the read lands and the next pass is armed.
    void refreshed()
    {
        clock->advance(10s);
        ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    }
    // Runs an operation with a callback and reports whether the callback came in time. The model
    // calls it after failures as well, so true means finished, not succeeded.
    bool settled(const std::function<void(SchedulesModel::Then)>& op)
    {
        bool done = false;
        op([&] { done = true; });
        return waitUntil([&] { return done; });
    }
    // Counts reads of the list for p1 alone, so a read for another project does not show here.
    int reads() const { return engine.count("GET /v1/schedules?project=p1"); }
};

TEST_F(Schedules, LoadingUntilTheFirstLoadEndsThenBothListsAndTheirTexts)
{
    // Before start() the model already counts as loading, so an unread project shows a blank body
    // and not the empty-project explanation.
    EXPECT_TRUE(model.loading());
    EXPECT_TRUE(model.schedules().empty());
    EXPECT_EQ(model.body(), "blank");
    started();
    ASSERT_EQ(model.schedules().size(), 2u);
    EXPECT_EQ(model.plans().size(), 1u);
    EXPECT_EQ(model.enabledCountText(), "1 enabled");
    EXPECT_EQ(model.body(), "table");
    EXPECT_EQ(model.planName("plan-1"), "Orders");
    // A plan id the model does not know is shown as the id itself, unlike the free planName
    // function, which gives a dash.
    EXPECT_EQ(model.planName("gone"), "gone");
    EXPECT_EQ(model.rows()->rowCount(), 2);
    EXPECT_EQ(model.rows()->data(model.rows()->index(0), ScheduleRows::PlanNameRole).toString(), "Orders");
    EXPECT_EQ(engine.count("GET /v1/plans?project=p1"), 1);
}

TEST_F(Schedules, TheBodyExplainsAnEmptyProjectOnlyAfterALoadThatSucceeded)
{
    // Plans exist but no schedule does, which is "empty". Once the plans are gone too the body
    // becomes "noPlans", since there is nothing a schedule could compare.
    engine.list({});
    started();
    EXPECT_EQ(model.body(), "empty");
    EXPECT_FALSE(model.canSweep());

    engine.plansList({});
    ASSERT_TRUE(settled([&](auto then) { model.load(then); }));
    EXPECT_EQ(model.body(), "noPlans");

    // Both lists are still empty here, yet the body goes blank: after a failed read an empty list
    // proves nothing about the project.
    engine.refuse("GET /v1/plans", "The project is gone.");
    ASSERT_TRUE(settled([&](auto then) { model.load(then); }));
    EXPECT_EQ(model.body(), "blank");
    EXPECT_EQ(model.errorText(), "The project is gone.");
}

TEST_F(Schedules, AFailedPlansReadKeepsTheNewSchedulesAndSetsTheError)
{
    // The two lists are read by separate requests, so a refusal of the plans must not throw away
    // the schedules that did arrive.
    engine.refuse("GET /v1/plans", "Plans are unavailable.");
    started();
    EXPECT_EQ(model.schedules().size(), 2u);
    EXPECT_EQ(model.errorText(), "Plans are unavailable.");
}

TEST_F(Schedules, TheRefreshSleepsFirstAndRedrawsOnlyWhatChanged)
{
    started();
    EXPECT_EQ(reads(), 1);
    // Just short of the 10 seconds. The helper's next 10 seconds pass the alarm, and exactly one
    // more read is expected.
    clock->advance(9.9s);
    EXPECT_EQ(reads(), 1) << "the first refresh comes 10 seconds after the load";

    QSignalSpy changed(&model, &SchedulesModel::schedulesChanged);
    QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);
    refreshed();
    EXPECT_EQ(reads(), 2);
    EXPECT_EQ(changed.count(), 0) << "an equal list is stored without a notification";

    // Despite the variable's name the schedule keeps its name; only the skip reason differs. One
    // differing field is enough to notify and to redraw the row.
    auto renamed = scheduleRecord("s1", "Nightly");
    renamed.lastSkippedReason = "The plan is being edited.";
    QSignalSpy rowChanged(model.rows(), &QAbstractItemModel::dataChanged);
    engine.list({renamed, scheduleRecord("s2", "Hourly", false)});
    refreshed();
    EXPECT_EQ(changed.count(), 1);
    // The ids and their order are the same, so the row is updated in place. A reset would drop a
    // view's selection and scroll position.
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(rowChanged.count(), 1) << "one changed row redraws that row only";
    EXPECT_EQ(rowChanged.at(0).at(0).value<QModelIndex>().row(), 0);
}

TEST_F(Schedules, RelativeTimesFollowTheClockWithoutAReloadRedrawingOnlyTheRowsWhoseTextChanged)
{
    // The times sit just above a unit boundary. The run is due in 305 seconds, "5 min."; after one
    // pass 295 are left, which rounds down to 4, and after two 285, still 4. The last start goes
    // from 55 seconds ago to 65, "1 min.", and then 75. The next run of s3 is 15.5 hours away and
    // reads "15 hr." throughout.
    auto soon = scheduleRecord("s1", "Nightly");
    soon.nextDueAt = at("2026-12-15T10:05:05Z");
    auto fired = scheduleRecord("s3", "Weekly");
    fired.lastFiredAt = at("2026-12-15T09:59:05Z");
    fired.nextDueAt = at("2026-12-16T01:30:00Z");
    engine.list({soon, scheduleRecord("s2", "Hourly", false), fired});
    model.rows()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    started();
    const auto text = [&](int row, int role) { return model.rows()->data(model.rows()->index(row), role).toString(); };
    EXPECT_EQ(text(0, ScheduleRows::NextRunRole), "in 5 min.");
    EXPECT_EQ(text(1, ScheduleRows::NextRunRole), "Paused");
    EXPECT_EQ(text(2, ScheduleRows::LastTitleRole), "Started 55 sec. ago");
    EXPECT_EQ(text(2, ScheduleRows::NextRunRole), "in 15 hr.");

    // The engine is down: no list arrives, yet the times move on.
    engine.refuse("GET /v1/schedules", "The engine is restarting.");
    QSignalSpy rowChanged(model.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);
    refreshed();
    EXPECT_EQ(text(0, ScheduleRows::NextRunRole), "in 4 min.");
    EXPECT_EQ(text(2, ScheduleRows::LastTitleRole), "Started 1 min. ago");
    EXPECT_EQ(text(2, ScheduleRows::NextRunRole), "in 15 hr.");
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(rowChanged.count(), 2) << "the paused row keeps its texts and is not redrawn";
    // Only the two texts that depend on the time are named in the signal, so a view need not
    // redraw the rest of the row.
    const QList<int> timeRoles{ScheduleRows::NextRunRole, ScheduleRows::LastTitleRole};
    for (int i : {0, 1}) {
        // The first and last index are equal, so each signal covers one row. Rows 0 and 2 are
        // announced separately because one range over both would include the paused row 1.
        const auto first = rowChanged.at(i).at(0).value<QModelIndex>();
        EXPECT_EQ(first, rowChanged.at(i).at(1).value<QModelIndex>());
        EXPECT_EQ(first.row(), i == 0 ? 0 : 2);
        EXPECT_EQ(rowChanged.at(i).at(2).value<QList<int>>(), timeRoles);
    }

    // This pass moves the times by another 10 seconds, but no text crosses a unit, so nothing may
    // be announced.
    rowChanged.clear();
    refreshed();
    EXPECT_EQ(rowChanged.count(), 0) << "texts that read the same are not redrawn";
    EXPECT_EQ(text(0, ScheduleRows::NextRunRole), "in 4 min.");
}

TEST_F(Schedules, AnEngineThatStaysDownIsAnnouncedOnceAndARecoveryKeepsTheError)
{
    started();
    // The spy starts after a good load, so the first refusal is a change and the two that follow
    // repeat the same message without notifying.
    QSignalSpy errors(&model, &SchedulesModel::errorChanged);
    engine.refuse("GET /v1/schedules", "The engine is restarting.");
    refreshed();
    refreshed();
    refreshed();
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(model.errorText(), "The engine is restarting.");

    // Scripting the list again replaces the refusal. The recovered list is shown, while the error
    // stays for the user to read.
    engine.list({scheduleRecord("s3", "Weekly")});
    refreshed();
    ASSERT_EQ(model.schedules().size(), 1u);
    EXPECT_EQ(model.schedules()[0].id, "s3");
    EXPECT_EQ(model.errorText(), "The engine is restarting.") << "a refresh never clears an error";
}

TEST_F(Schedules, DroppingTheModelWhileTheRefreshSleepsEndsItWithoutAnError)
{
    {
        // The fixture's own model is not started in this test, so the one pending alarm belongs to
        // this model.
        SchedulesModel shortLived;
        shortLived.setClock(clock);
        shortLived.setClient(engine.client());
        shortLived.setProject(QStringLiteral("p1"));
        shortLived.start();
        ASSERT_TRUE(waitUntil([&] { return !shortLived.loading(); }));
        ASSERT_EQ(clock->pendingAlarms(), 1u);
    }
    // The sleeping refresh has to take its alarm with it; an alarm left behind could wake work for
    // a model that no longer exists.
    EXPECT_EQ(clock->pendingAlarms(), 0u);
}

TEST_F(Schedules, RunNowKeepsItsIdStartingUntilTheReloadAndASecondPressSendsNothing)
{
    started();
    // From here on the name means this outcome and hides the helper started(), which has already
    // been called.
    SweepOutcome started = outcome("s1", "Nightly", "run-9", std::nullopt);
    engine.route("POST /v1/schedules/s1/run", 200, started.toJson().dump(), 300ms);
    // The reload's answer is held back until release(), which opens the gap between the run's
    // answer and the fresh list for the checks below.
    HeldReply reload(ScriptedReply{FakeEngine::reply(
        200, schedulesBody({scheduleRecord("s1", "Nightly"), scheduleRecord("s2", "Hourly", false)}))});
    engine.route("GET /v1/schedules", reload.handler());

    bool done = false;
    model.runNow("s1", [&] { done = true; });
    // The id joins the set inside the call, before any answer, so the very next press already
    // finds it there.
    EXPECT_TRUE(model.startingIDs().contains("s1"));
    EXPECT_TRUE(model.rows()->data(model.rows()->index(0), ScheduleRows::StartingRole).toBool());
    // The second press for s1 is dropped because its id is in the set, and the sweep is dropped
    // because a run is starting, since it could start the same schedule. A run of s2 has its own
    // id and goes out.
    model.runNow("s1");
    model.sweep();
    EXPECT_FALSE(model.canSweep());
    model.runNow("s2");

    // The run has answered but the reload is still out: the id stays.
    ASSERT_TRUE(waitUntil([&] { return model.lastRun().has_value(); }));
    EXPECT_TRUE(model.startingIDs().contains("s1"));
    reload.release();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(model.startingIDs().contains("s1"));
    // s2 leaves the set on its own time, so its end is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return model.startingIDs().isEmpty(); }));

    EXPECT_EQ(engine.count("POST /v1/schedules/s1/run?project=p1"), 1);
    EXPECT_EQ(engine.count("POST /v1/schedules/s2/run?project=p1"), 1) << "another schedule may start meanwhile";
    EXPECT_EQ(engine.count("POST /v1/schedules/sweep?trigger=manual"), 0);
    EXPECT_EQ(model.notice(), "run");
    EXPECT_EQ(model.noticeRunID(), "run-9");
}

TEST_F(Schedules, TheRunNowNoticeNamesTheRunOrWhyNothingStarted)
{
    started();
    engine.route("POST /v1/schedules/s1/run", 200, outcome("s1", "Nightly", "run-9", std::nullopt).toJson().dump());
    ASSERT_TRUE(settled([&](auto then) { model.runNow("s1", then); }));
    EXPECT_EQ(model.noticeText(), "Started Nightly.");
    EXPECT_EQ(model.noticeRole(), static_cast<int>(StatusRole::ok));
    EXPECT_EQ(model.noticeRunID(), "run-9");

    // The engine answers 200 here too. A run that did not start is told apart by its missing run
    // id and its reason, and it gives a warning, not an error.
    engine.route("POST /v1/schedules/s1/run", 200,
                 outcome("s1", "Nightly", std::nullopt, "A comparison of this plan is running.").toJson().dump());
    ASSERT_TRUE(settled([&](auto then) { model.runNow("s1", then); }));
    EXPECT_EQ(model.noticeText(), "Nightly did not start: A comparison of this plan is running.");
    EXPECT_EQ(model.noticeRole(), static_cast<int>(StatusRole::warn));
    EXPECT_EQ(model.noticeRunID(), "");

    // The previous press left a notice, so this also proves that a failure clears it, and that the
    // id leaves the set although no run began.
    engine.refuse("POST /v1/schedules/s1/run", "No schedule has the id s1.");
    ASSERT_TRUE(settled([&](auto then) { model.runNow("s1", then); }));
    EXPECT_EQ(model.notice(), "") << "a failed Run Now leaves no notice";
    EXPECT_EQ(model.errorText(), "No schedule has the id s1.");
    EXPECT_TRUE(model.startingIDs().isEmpty());
}

TEST_F(Schedules, ASweepIsRefusedWhileOneIsInFlightAndClearsTheRunNowNotice)
{
    started();
    engine.route("POST /v1/schedules/s1/run", 200, outcome("s1", "Nightly", "run-9", std::nullopt).toJson().dump());
    ASSERT_TRUE(settled([&](auto then) { model.runNow("s1", then); }));
    ASSERT_EQ(model.notice(), "run");

    // The delay keeps the sweep out while the presses below are made.
    engine.route("POST /v1/schedules/sweep", 200, sweepReport(4, 2).toJson().dump(), 200ms);
    bool done = false;
    model.sweep([&] { done = true; });
    EXPECT_TRUE(model.sweeping());
    // The old notice goes when the sweep begins, not when it ends, so it cannot be taken for the
    // sweep's result.
    EXPECT_EQ(model.notice(), "") << "both notices are empty while the sweep is out";
    // While a sweep is out neither a second sweep nor a single run is sent, even for a schedule
    // that is not starting.
    model.sweep();
    model.runNow("s2");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(model.sweeping());
    EXPECT_EQ(engine.count("POST /v1/schedules/sweep?trigger=manual"), 1);
    EXPECT_EQ(engine.count("POST /v1/schedules/s2/run?project=p1"), 0);
    EXPECT_EQ(model.noticeText(), "Started 2 of 4 due.");
    EXPECT_EQ(reads(), 3) << "the load, the reload after Run Now, the reload after the sweep";

    // The refusal also removes "Started 2 of 4 due." from the sweep before, so an old success does
    // not stand beside the new error.
    engine.refuse("POST /v1/schedules/sweep", "Sweeping is paused.");
    ASSERT_TRUE(settled([&](auto then) { model.sweep(then); }));
    EXPECT_EQ(model.notice(), "");
    EXPECT_EQ(model.errorText(), "Sweeping is paused.");
    EXPECT_EQ(reads(), 3) << "no reload after a failed sweep";
}

// A cadence and the exact request body it must produce.
struct PayloadCase {
    const char* cadence;
    const char* expected;
};

class Payloads : public Schedules, public ::testing::WithParamInterface<PayloadCase> {};

TEST_P(Payloads, CreateAndUpdateSendTheDraftsCadenceValuesOnly)
{
    started();
    NewSchedule draft;
    draft.planID = "plan-1";
    draft.name = "Drift";
    // The draft carries the values of each cadence at once, as it does after a user has switched
    // between them. The body may hold just those that the chosen cadence uses.
    draft.cadence = GetParam().cadence;
    draft.intervalSeconds = 7200;
    draft.minute = 510;
    draft.weekdays = 42;
    draft.monthDay = 31;
    draft.timezone = "America/New_York";
    engine.route("POST /v1/schedules", 200, scheduleRecord("s9", "Drift").toJson().dump());
    engine.route("PUT /v1/schedules/s1", 200, scheduleRecord("s1", "Drift").toJson().dump());

    bool created = false;
    // The flag takes the answer itself, so a refused create would leave it false and fail the
    // wait.
    model.create(draft, [&](bool ok) { created = ok; });
    ASSERT_TRUE(waitUntil([&] { return created; }));
    // Both sides are parsed JSON, so spacing and key order do not matter, while an extra key, such
    // as a weekday set on a daily schedule, fails the comparison.
    const json::Json expected = json::Json::parse(GetParam().expected);
    EXPECT_EQ(engine.lastBody("POST /v1/schedules"), expected);
    EXPECT_EQ(reads(), 2) << "a create reloads the list before it answers";

    bool updated = false;
    model.update("s1", draft, [&](bool ok) { updated = ok; });
    ASSERT_TRUE(waitUntil([&] { return updated; }));
    EXPECT_EQ(engine.lastBody("PUT /v1/schedules/s1"), expected);
}

// Minute 510 is 08:30 and weekday set 42 is 2 + 8 + 32: Monday, Wednesday and Friday. An interval
// sends neither a minute nor a zone, since it does not follow the wall clock. Auto-apply is off in
// these drafts, and no row limit is sent.
INSTANTIATE_TEST_SUITE_P(
    EveryCadence, Payloads,
    ::testing::Values(
        PayloadCase{"interval", R"({"plan_id":"plan-1","name":"Drift","action":"compare","cadence":"interval",
            "on_missed":"once","enabled":true,"auto_apply":false,"interval_seconds":7200})"},
        PayloadCase{"daily", R"({"plan_id":"plan-1","name":"Drift","action":"compare","cadence":"daily",
            "on_missed":"once","enabled":true,"auto_apply":false,"minute":510,"timezone":"America/New_York"})"},
        PayloadCase{"weekly", R"({"plan_id":"plan-1","name":"Drift","action":"compare","cadence":"weekly",
            "on_missed":"once","enabled":true,"auto_apply":false,"minute":510,"weekdays":42,
            "timezone":"America/New_York"})"},
        PayloadCase{"monthly", R"({"plan_id":"plan-1","name":"Drift","action":"compare","cadence":"monthly",
            "on_missed":"once","enabled":true,"auto_apply":false,"minute":510,"month_day":31,
            "timezone":"America/New_York"})"}),
    [](const auto& param) { return std::string(param.param.cadence); });

TEST_F(Schedules, ARefusedCreateAnswersFalseWithTheEnginesMessageAndDoesNotReload)
{
    started();
    engine.refuse("POST /v1/schedules", "The schedule needs a name.");
    // Empty until the callback comes, so a refusal can be told from no answer at all.
    std::optional<bool> answer;
    model.create(NewSchedule(), [&](bool ok) { answer = ok; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(model.errorText(), "The schedule needs a name.");
    // Nothing changed in the engine, so the one read is still the first load.
    EXPECT_EQ(reads(), 1);
}

TEST_F(Schedules, PauseResumeAndDeleteReloadOnSuccessOnly)
{
    started();
    engine.route("POST /v1/schedules/s2/enabled", 200, scheduleRecord("s2", "Hourly").toJson().dump());
    // s2 was loaded as paused, so toggling asks for enabled: true. No callback is passed here, so
    // the reload that follows success is what the test waits for.
    model.toggle("s2");
    ASSERT_TRUE(waitUntil([&] { return reads() == 2; }));
    EXPECT_EQ(engine.lastBody("POST /v1/schedules/s2/enabled"), json::Json::parse(R"({"enabled":true})"));

    // A deletion answers 204 with no body, which has to count as success without anything to
    // parse.
    engine.route("DELETE /v1/schedules/s1", 204, "");
    ASSERT_TRUE(settled([&](auto then) { model.delete_("s1", then); }));
    EXPECT_EQ(reads(), 3);

    engine.refuse("DELETE /v1/schedules/s1", "No schedule has the id s1.");
    ASSERT_TRUE(settled([&](auto then) { model.delete_("s1", then); }));
    EXPECT_EQ(model.errorText(), "No schedule has the id s1.");
    EXPECT_EQ(reads(), 3);
}

TEST_F(Schedules, AnotherProjectDropsTheListAndReadsAgain)
{
    started();
    // The slow answer leaves time to see the state between the projects, before the new list
    // arrives.
    engine.list({scheduleRecord("s1", "Nightly"), scheduleRecord("s2", "Hourly", false)}, std::chrono::milliseconds(200));
    // Changing the project of a started model clears the list at once and begins a load without
    // another start().
    model.setProject("p2");
    EXPECT_TRUE(model.schedules().empty()) << "nothing of the last project is shown";
    EXPECT_TRUE(model.loading());
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_EQ(engine.count("GET /v1/schedules?project=p2"), 1);
    // If the old project's refresh were still asleep, there would be two alarms, and the model
    // would go on reading for both.
    EXPECT_EQ(clock->pendingAlarms(), 1u) << "one refresh, of the new project";
}

TEST_F(Schedules, AScheduleIdIsSentAsOneEncodedSegment)
{
    started();
    // The id holds a slash. Sent as it is, "a/b" would become two path segments and name another
    // resource, so it travels as a%2Fb and the route is registered in that form.
    engine.route("DELETE /v1/schedules/a%2Fb", 204, "");
    ASSERT_TRUE(settled([&](auto then) { model.delete_("a/b", then); }));
    EXPECT_EQ(engine.count("DELETE /v1/schedules/a%2Fb?project=p1"), 1);
}

} // namespace
} // namespace pindrel::test
