/*
 * Checks what the menu says about the engine and how that knowledge is fetched. The first half
 * builds EngineSnapshot values by hand and compares their headline and next-run texts, with a
 * fixed locale and time. The second half routes scripted replies through a fake engine and lets
 * Engine::read turn them into a snapshot: status first, then activity, then the next schedule. A
 * failed status ends the read, while a later failure costs just its own part. Stop and restart are
 * judged by the message they return, where no message means nothing to report.
 */
#include "menubar/engine/Engine.h"
#include "menubar/engine/EngineSnapshot.h"
#include "tests/menubar/MenuBarTesting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::menubar;
using namespace pindrel::menubar::test;
using namespace std::chrono_literals;

namespace {

EngineActivity line(std::string phase, std::string table = {}, std::int64_t rows = 0)
{
    EngineActivity a;
    a.runID = "r";
    a.phase = std::move(phase);
    a.table = std::move(table);
    a.rows = rows;
    return a;
}

// The defaults leave no working lines and no schedule, so a test adds just the part its rule
// depends on.
EngineSnapshot reachable(std::int64_t live, std::int64_t stuck, std::vector<EngineActivity> working = {})
{
    EngineSnapshot s;
    s.reachable = true;
    s.liveRuns = live;
    s.stuckRuns = stuck;
    s.working = std::move(working);
    return s;
}

// Dereferences without a check, so the text must be a valid timestamp.
Timestamp at(const char* text) { return *parseTimestamp(text); }

} // namespace

TEST(EngineSnapshot, HeadlineTakesTheFirstRuleThatApplies)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        EngineSnapshot snapshot;
        std::string headline;
    };
    // Ordered by precedence: unreachable, stuck, working line, live count, idle. With 4 live, 1
    // stuck and a copying line the stuck run wins. Rows are grouped by the locale (12,345) but job
    // counts are not (1234), and negative counts read as none.
    const Case cases[] = {
        {EngineSnapshot::unreachable(), "Engine not running"},
        {reachable(4, 1, {line("copying")}), "1 run needs attention"},
        {reachable(0, 3, {line("copying")}), "3 runs need attention"},
        {reachable(12, 0, {line("copying", "orders", 12345)}), "Copying orders · 12,345 rows"},
        {reachable(1, 0), "1 job in flight"},
        {reachable(12, 0), "12 jobs in flight"},
        {reachable(1234, 0), "1234 jobs in flight"},
        {reachable(-2, -1), "Idle"},
        {reachable(0, 0), "Idle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.snapshot.headline(us), c.headline);
}

TEST(EngineSnapshot, NextRunLineNamesTheScheduleAndWhenItIsDue)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const Timestamp now = at("2026-03-02T10:00:00Z");
    // Sets the flag and the schedule separately, because a reply can carry one without the other
    // and the line needs both.
    const auto with = [](bool scheduled, std::optional<Timestamp> due) {
        EngineSnapshot s = reachable(0, 0);
        s.nextScheduled = scheduled;
        if (due) {
            s.next = DaemonSchedule{};
            s.next->name = "Nightly orders";
            s.next->nextDueAt = *due;
        }
        return s;
    };
    struct Case {
        EngineSnapshot snapshot;
        std::string line;
    };
    // A due time equal to now or already past reads "due now". Later ones are cut down to the
    // largest whole unit: 3 h 20 min gives 3 hours, and 9 days give 1 week.
    const Case cases[] = {
        {EngineSnapshot::unreachable(), "Nothing will run until it is."},
        {with(true, now), "Nightly orders — due now"},
        {with(true, now - 1s), "Nightly orders — due now"},
        {with(true, now + 3h + 20min), "Nightly orders — in 3 hours"},
        {with(true, now + 1min), "Nightly orders — in 1 minute"},
        {with(true, now + 24h * 9), "Nightly orders — in 1 week"},
        {with(false, now + 1h), "Nothing scheduled"}, // a schedule in a reply that says nothing is scheduled
        {with(true, std::nullopt), "Nothing scheduled"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.snapshot.nextRunLine(now, us), c.line);

    // The locale reaches the time phrase alone; the schedule's name and the dash stay as they are.
    EXPECT_EQ(with(true, now + 2h).nextRunLine(now, QLocale(QLocale::German, QLocale::Germany)),
              "Nightly orders — in 2 Stunden");
    EXPECT_EQ(with(true, now + 2h).nextRunLine(now, QLocale::c()), "Nightly orders — in 2 hours");
}

class EngineReading : public ::testing::Test {
protected:
    // Builds a new Engine per call on the same fake, so a second read can't lean on what the first
    // one learned.
    Engine engine() const { return Engine(engine_.client()); }

    QTemporaryDir dir_;
    // Initialised from dir_, so it has to stay declared after it.
    StopMark mark_{dir_.path().toStdString() + "/engine-stopped"};
    RouteEngine engine_;
};

TEST_F(EngineReading, ReadsStatusThenActivityThenTheNextSchedule)
{
    engine_.route("GET /v1/status", 200, statusJson(2, 0, "1.4.0"));
    engine_.route("GET /v1/activity", 200, R"({"working":[)" + activityJson("copying", "orders", 10) + "]}");
    engine_.route("GET /v1/schedules/next", 200,
                  R"({"scheduled":true,"schedule":)" + scheduleJson("Nightly", "2026-03-02T10:00:00Z") + "}");
    const EngineSnapshot s = engine().read();
    EXPECT_EQ(engine_.sent(),
              (std::vector<std::string>{"GET /v1/status", "GET /v1/activity", "GET /v1/schedules/next"}));
    EXPECT_TRUE(s.reachable);
    EXPECT_EQ(s.liveRuns, 2);
    EXPECT_EQ(s.version, "1.4.0");
    ASSERT_EQ(s.working.size(), 1u);
    EXPECT_EQ(s.working[0].table, "orders");
    ASSERT_TRUE(s.next);
    EXPECT_EQ(s.next->name, "Nightly");
    EXPECT_TRUE(s.nextScheduled);
}

TEST_F(EngineReading, AFailedStatusIsTheOnlyRequestAndGivesTheUnreachableSnapshot)
{
    // Two ways to fail: an error reply, and a 200 whose JSON is not a usable status. Both must end
    // the read before activity is asked for.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {503, R"({"code":"busy","message":"Busy.","recoverable":true})"}, {200, R"({"engine":"idle"})"}}) {
        // A fake of its own per case keeps sent() free of the previous case's request.
        RouteEngine engine;
        engine.route("GET /v1/status", status, body);
        EXPECT_EQ(Engine(engine.client()).read(), EngineSnapshot::unreachable()) << body;
        EXPECT_EQ(engine.sent(), std::vector<std::string>{"GET /v1/status"}) << body;
    }
    // No engine on the socket at all.
    EXPECT_EQ(Engine(DaemonClient(engine_.engine.path() + ".missing", 2s)).read(), EngineSnapshot::unreachable());
}

TEST_F(EngineReading, LaterRequestsThatFailOnlyLoseTheirPart)
{
    engine_.route("GET /v1/status", 200, statusJson(3, 0));
    engine_.route("GET /v1/activity", 500, R"({"code":"x","message":"no","recoverable":false})");
    // Says something is scheduled but names no schedule: the flag is kept while next stays empty.
    engine_.route("GET /v1/schedules/next", 200, R"({"scheduled":true})");
    const EngineSnapshot s = engine().read();
    EXPECT_TRUE(s.reachable);
    EXPECT_TRUE(s.working.empty());
    // With the activity lost there is no working line, so the headline falls through to the live
    // count of 3.
    EXPECT_EQ(s.headline(), "3 jobs in flight");
    EXPECT_FALSE(s.next);
    EXPECT_TRUE(s.nextScheduled);

    // Routing the same request again replaces its reply. A flag that is text instead of a boolean
    // reads as not scheduled.
    engine_.route("GET /v1/schedules/next", 200, R"({"scheduled":"yes"})");
    EXPECT_FALSE(engine().read().nextScheduled);
}

TEST_F(EngineReading, StopAndRestartReportOnlyTheEnginesRefusal)
{
    engine_.route("POST /v1/agent/stop", 409,
                  R"({"code":"not_managed","message":"The engine is not run by its login agent.","recoverable":false})");
    // The returned text is the message field of the error reply, unchanged.
    EXPECT_EQ(engine().stop(mark_), "The engine is not run by its login agent.");
    EXPECT_FALSE(mark_.stands()) << "a refused stop leaves no stop behind";

    // The engine goes down while restarting: the connection breaks, and that is no problem to report.
    engine_.route("POST /v1/agent/restart", ScriptedReply{"", pindrel::test::AfterReply::Reset, false});
    EXPECT_EQ(engine().restart(), std::nullopt);
    // A success status with an unreadable body is no refusal either, so it also returns nothing.
    engine_.route("POST /v1/agent/restart", 200, "not json");
    EXPECT_EQ(engine().restart(), std::nullopt);
}
