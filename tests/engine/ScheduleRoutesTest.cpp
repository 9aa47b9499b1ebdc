// Schedules end to end: create, list, pause, run now, edit and delete; the next schedule; and a sweep of
// schedules whose due times passed while the engine was not running, under "once" and "skip".

#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"
#include "tests/engine/SavedState.h"

#include "client/comparisons/ComparisonRoutes.h"
#include "client/schedules/ScheduleRoutes.h"

#include "records/json/JsonWrite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

/// The engine's error when the call is rejected; empty when it succeeds.
APIError scheduleRejection(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        if (const auto* rejected = e.error().as<DaemonError::Rejected>())
            return rejected->error;
        // Any other daemon error comes back under a code no test expects, so a comparison of codes
        // fails and shows the real message.
        return {"not a rejection", errorMessage(e.error())};
    }
    return {};
}

// Cadence, time of day and row limit stay at their defaults; the expected sentence "Every day at
// 02:00" depends on them.
NewSchedule dailyAt2(const std::string& planID)
{
    NewSchedule s;
    s.planID = planID;
    s.name = "Nightly check";
    s.timezone = "Europe/Berlin";
    return s;
}

// An interval schedule has no time of day: its due times lie 3600 seconds apart, which the sweep
// test counts on when it works out missed runs.
NewSchedule hourly(const std::string& planID, const std::string& name, const std::string& onMissed)
{
    NewSchedule s;
    s.planID = planID;
    s.name = name;
    s.cadence = "interval";
    s.intervalSeconds = 3600;
    s.onMissed = onMissed;
    return s;
}

TEST(ScheduleRoutes, CreatePauseRunNowEditAndDelete)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const std::string& project = ready.project.id;

    EXPECT_FALSE(nextSchedule(client).scheduled);
    // Taken before the call, so the new due time must lie after it. The upper bound is 25 hours,
    // not 24, because the day the clocks go back in Berlin is an hour longer.
    const auto before = std::chrono::system_clock::now();
    const DaemonSchedule created = createSchedule(client, project, dailyAt2(ready.plan.id));
    EXPECT_EQ(created.cadenceSentence, "Every day at 02:00 (Europe/Berlin)");
    EXPECT_TRUE(created.enabled);
    EXPECT_GT(created.nextDueAt, before);
    EXPECT_LE(created.nextDueAt, before + 25h);
    // The draft sets no row limit, so this is the default.
    EXPECT_EQ(created.maxPlannedRows, 5000);
    EXPECT_FALSE(created.weekdays);
    // Present but empty: an idle schedule still reports its list of runs.
    ASSERT_TRUE(created.activeRuns);
    EXPECT_TRUE(created.activeRuns->empty());
    ASSERT_EQ(schedules(client, project).size(), 1u);
    EXPECT_EQ(schedules(client, project)[0], created);
    const NextSchedule next = nextSchedule(client);
    ASSERT_TRUE(next.scheduled && next.schedule);
    EXPECT_EQ(next.schedule->id, created.id);

    struct Bad {
        const char* what;
        std::function<void(NewSchedule&)> change;
        const char* named;
    };
    // Each entry breaks a valid daily schedule in one respect, and `named` is a piece of text the
    // error message must contain, so a rejection for some other reason does not pass. A row limit
    // of zero is tried with automatic applying switched on.
    const Bad bad[] = {
        {"unknown zone", [](NewSchedule& s) { s.timezone = "Mars/Olympus_Mons"; }, "Mars/Olympus_Mons"},
        {"cadence case", [](NewSchedule& s) { s.cadence = "Daily"; }, "Daily"},
        {"no weekday", [](NewSchedule& s) { s.cadence = "weekly"; }, "weekly"},
        {"missed policy", [](NewSchedule& s) { s.onMissed = "twice"; }, "on_missed"},
        {"row limit", [](NewSchedule& s) { s.autoApply = true; s.maxPlannedRows = 0; }, "row limit"},
        // Intervals whose due times could not be kept and read back.
        {"interval past a year and a day", [](NewSchedule& s) {
             s.cadence = "interval";
             // 366 days are 31,622,400 seconds; this is one second more.
             s.intervalSeconds = 366 * 86400 + 1;
         }, "at most"},
        {"interval into the year 11533", [](NewSchedule& s) {
             s.cadence = "interval";
             // About 9,506 years, which gives the due time a five-digit year.
             s.intervalSeconds = 300000000000;
         }, "at most"},
        {"interval of 1e12", [](NewSchedule& s) {
             s.cadence = "interval";
             // As nanoseconds this is 1e21, far past the 9.2e18 a signed 64-bit count can hold; as
             // microseconds it would still fit.
             s.intervalSeconds = 1000000000000;
         }, "at most"},
        {"interval at the integer limit", [](NewSchedule& s) {
             s.cadence = "interval";
             // Adding any positive time to this value overflows, so the limit has to be checked
             // before a due time is calculated from it.
             s.intervalSeconds = std::numeric_limits<std::int64_t>::max();
         }, "at most"},
    };
    for (const auto& b : bad) {
        // A fresh draft for each case, so that one case's fault does not carry over into the next.
        NewSchedule s = dailyAt2(ready.plan.id);
        b.change(s);
        const APIError e = scheduleRejection([&] { createSchedule(client, project, s); });
        EXPECT_EQ(e.code, "bad_request") << b.what;
        EXPECT_NE(e.message.find(b.named), std::string::npos) << b.what << ": " << e.message;
    }
    // A well-formed schedule for an unknown plan has its own code, apart from the bad_request of
    // the cases above.
    EXPECT_EQ(scheduleRejection([&] { createSchedule(client, project, dailyAt2("plan_unknown")); }).code, "plan_not_found");
    EXPECT_EQ(schedules(client, project).size(), 1u) << "nothing rejected was kept";

    const DaemonSchedule paused = setScheduleEnabled(client, project, created.id, false);
    EXPECT_FALSE(paused.enabled);
    // The project's one schedule is paused, so nothing is next even though that schedule still has
    // a due time.
    EXPECT_FALSE(nextSchedule(client).scheduled);

    // Run now works on a paused schedule and leaves its due time alone.
    const SweepOutcome outcome = runScheduleNow(client, project, created.id);
    EXPECT_EQ(outcome.scheduleID, created.id);
    // A run asked for by hand makes up for no passed due time, so none is counted as missed.
    EXPECT_EQ(outcome.missed, 0);
    ASSERT_TRUE(outcome.runID) << "no comparison started: " << outcome.skipped.value_or("");
    const Comparison started = comparison(client, *outcome.runID, project);
    EXPECT_EQ(started.planID, ready.plan.id);
    const DaemonSchedule afterRun = schedules(client, project).at(0);
    EXPECT_EQ(afterRun.lastRunID, outcome.runID);
    EXPECT_EQ(afterRun.nextDueAt, created.nextDueAt);
    EXPECT_FALSE(afterRun.enabled);

    // The draft starts from the saved schedule, so fields the edit does not touch, such as the
    // time zone and the plan, are sent back as they were.
    NewSchedule weekly = NewSchedule(afterRun);
    weekly.cadence = "weekly";
    // One bit for each weekday: bit 1 (value 2) is Monday and bit 5 (value 32) is Friday, as the
    // sentence below confirms.
    weekly.weekdays = 2 | 32;
    // Counted from midnight: 9 * 60 + 30 = 570, which is 09:30.
    weekly.minute = 9 * 60 + 30;
    const DaemonSchedule edited = updateSchedule(client, project, created.id, weekly);
    EXPECT_EQ(edited.cadenceSentence, "Every Monday and Friday at 09:30 (Europe/Berlin)");
    EXPECT_EQ(edited.weekdays, 2 | 32);
    EXPECT_EQ(edited.id, created.id);

    deleteSchedule(client, project, created.id);
    EXPECT_TRUE(schedules(client, project).empty());
    // Deleting is not idempotent: a second delete is rejected, with the same code as running a
    // schedule that is gone.
    EXPECT_EQ(scheduleRejection([&] { deleteSchedule(client, project, created.id); }).code, "schedule_not_found");
    EXPECT_EQ(scheduleRejection([&] { runScheduleNow(client, project, created.id); }).code, "schedule_not_found");
}

/// Moves the schedules' due times into the past, as if the computer had slept through them.
void setDueTimes(const std::string& stateDir, const std::map<std::string, std::string>& dueByID)
{
    // Call this while the engine is stopped, so that its next start reads the edited times. The
    // text must be in the form the engine saves, which is why the caller uses formatTimestamp.
    for (const auto& [id, due] : dueByID)
        setSavedField(stateDir, "schedules", id, "$.record.next_due_at", due);
}

TEST(ScheduleRoutes, SweepCatchesUpOnceOrSkipsMissedRuns)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const std::string& project = ready.project.id;
    const auto once = createSchedule(client, project, hourly(ready.plan.id, "Catch up", "once"));
    const auto skip = createSchedule(client, project, hourly(ready.plan.id, "Skip", "skip"));
    const auto later = createSchedule(client, project, hourly(ready.plan.id, "Not yet", "once"));
    EXPECT_EQ(once.cadenceSentence, "Every hour");

    engine.stop();
    // Four due times passed for each: 3.5, 2.5, 1.5 and 0.5 hours ago.
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const std::string missedSince = formatTimestamp(now - 3h - 30min);
    // The third schedule keeps its due time about an hour ahead and serves as the control: the
    // sweep must not touch it.
    setDueTimes(engine.stateDir(), {{once.id, missedSince}, {skip.id, missedSince}});
    ASSERT_TRUE(engine.start());
    // Due times that passed while the engine was down wait for a sweep: the engine's own steps fire none.
    engine.advance(1s);
    for (const auto& s : schedules(client, project))
        EXPECT_FALSE(s.lastFiredAt) << s.name;

    const SweepReport report = sweepSchedules(client, "manual");
    EXPECT_EQ(report.trigger, "manual");
    // Both overdue schedules count as due, whatever their policy; the difference shows in `fired`,
    // which is 1 because the skipping one starts nothing.
    EXPECT_EQ(report.due, 2);
    ASSERT_EQ(report.outcomes.size(), 2u);
    for (const auto& outcome : report.outcomes) {
        EXPECT_EQ(outcome.missed, 4) << outcome.name;
        ASSERT_TRUE(outcome.nextDueAt);
        // The next due time continues the old hourly series instead of starting afresh at the
        // sweep: 3.5 hours ago plus the 4 missed steps of one hour is 30 minutes from now.
        // Counting from the sweep would give 60 minutes and fall outside this window.
        EXPECT_GT(*outcome.nextDueAt, now + 29min) << outcome.name;
        EXPECT_LT(*outcome.nextDueAt, now + 31min) << outcome.name;
    }
    // The report's order is not relied on; each outcome is found by its schedule's id.
    const SweepOutcome& caughtUp = report.outcomes[0].scheduleID == once.id ? report.outcomes[0] : report.outcomes[1];
    const SweepOutcome& skipped = report.outcomes[0].scheduleID == skip.id ? report.outcomes[0] : report.outcomes[1];
    ASSERT_TRUE(caughtUp.runID) << "no comparison started: " << caughtUp.skipped.value_or("");
    EXPECT_FALSE(skipped.runID);
    ASSERT_TRUE(skipped.skipped);
    EXPECT_NE(skipped.skipped->find("4 missed runs"), std::string::npos) << *skipped.skipped;
    EXPECT_EQ(report.fired, 1);

    for (const auto& s : schedules(client, project)) {
        if (s.id == skip.id) {
            // The reason given in the sweep's outcome is also kept on the schedule, where a later
            // listing can show it.
            EXPECT_EQ(s.lastSkippedReason, skipped.skipped);
            EXPECT_FALSE(s.lastFiredAt);
        } else if (s.id == once.id) {
            ASSERT_TRUE(s.activeRuns);
            EXPECT_EQ(s.lastRunID, caughtUp.runID);
        } else {
            EXPECT_EQ(s.nextDueAt, later.nextDueAt) << "a schedule not yet due is left alone";
        }
    }
    // The first sweep moved both due times about half an hour ahead, so a second one straight
    // after finds nothing due. The trigger is a label that comes back in the report.
    const SweepReport again = sweepSchedules(client, "wake");
    EXPECT_EQ(again.trigger, "wake");
    EXPECT_EQ(again.due, 0);
    EXPECT_TRUE(again.outcomes.empty());
}

TEST(ScheduleRoutes, ADueTimeThatPassesWhileTheEngineRunsFiresByItself)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    // Read from the engine's own clock, which the test steps, and before the schedule is created,
    // so the first due time is no earlier than one hour after it.
    const auto now = engine.engine().clock().now();
    // With "skip", a run wrongly treated as missed would leave a reason and no run, so this policy
    // shows that an on-time run is told apart from a late one.
    createSchedule(client, ready.project.id, hourly(ready.plan.id, "Soon", "skip"));
    // 3,599 seconds, one short of the interval.
    engine.advance(1h - 1s);
    EXPECT_FALSE(schedules(client, ready.project.id).at(0).lastRunID) << "fired before its due time";

    ASSERT_TRUE(eventually([&] { return schedules(client, ready.project.id).at(0).lastRunID.has_value(); }));
    const DaemonSchedule fired = schedules(client, ready.project.id).at(0);
    EXPECT_FALSE(fired.lastSkippedAt) << "an on-time run is not skipped";
    EXPECT_GT(fired.nextDueAt, now + 1h);
    ASSERT_TRUE(fired.activeRuns);
}

} // namespace
} // namespace pindrel::test
