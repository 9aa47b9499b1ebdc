// The monitor's engine actions and the stale-engine check: restarts, relaunch, turning on unattended
// operation, and the three stale-engine messages.
#include "features/shell/text/StaleEngineText.h"
#include "features/shell/monitor/UnattendedOffer.h"
#include "tests/features/shell/support/MonitorFixture.h"

#include <algorithm>

#include <algorithm>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

using ActionsTest = MonitorFixture;

// The body of a 409 reply. The restart test expects exactly its message field in startFailure(),
// so changing that sentence here means changing the expectation there as well.
const std::string kRefusal = R"({"code":"busy","message":"A run is in flight.","recoverable":true})";

// The full sentences are spelled out once here so that the monitor tests can compare against the
// shelltext functions. mismatch() takes the running version, the shipped version and whether a
// restart is on offer: true ends in advice to restart the engine, false in advice to quit and
// reopen Pindrel.
TEST(StaleEngineText, MessagesAreBuiltFromTheirPieces)
{
    EXPECT_EQ(shelltext::replacedApplication("1.1.0"),
              "Pindrel was replaced while it was open. The engine is already running 1.1.0, which is the new one; this "
              "window is still the old one. Restart Pindrel to catch up.");
    EXPECT_EQ(shelltext::mismatch("1.0.0", "1.1.0", true),
              "The engine answering is 1.0.0, and this build of Pindrel ships 1.1.0. It runs at login and keeps running "
              "on its own, so reopening Pindrel will not replace it. Restart the engine to pick up 1.1.0. Until then, "
              "anything added since 1.0.0 is missing.");
    EXPECT_EQ(shelltext::mismatch("1.0.0", "1.1.0", false),
              "The engine answering is 1.0.0, and this build of Pindrel ships 1.1.0. An engine already running is "
              "adopted rather than replaced, so it survived the rebuild. Quit Pindrel and open it again to start the "
              "one this build shipped with. Until then, anything added since 1.0.0 is missing.");
}

// One monitor is polled through five situations in turn, and the order matters: engineCanRestart()
// keeps its last value when a poll finds no mismatch, so each expectation on it depends on the
// step before.
TEST_F(ActionsTest, StaleEngineCheck)
{
    // Same version: no message, the restart flag left as it was.
    pollOnce();
    EXPECT_FALSE(monitor->staleEngine());
    EXPECT_FALSE(monitor->appWasReplaced());

    // The engine runs another version than the one shipped, under its login agent.
    supervision->setShipped("1.1.0");
    pollOnce();
    EXPECT_EQ(text(monitor->staleEngine()), shelltext::mismatch("1.0.0", "1.1.0", true));
    EXPECT_TRUE(monitor->engineCanRestart());
    EXPECT_FALSE(monitor->appWasReplaced());
    // The clock stands still, so the second poll falls within the minute after the offer's read
    // and skips it. The first poll's read plus the check's own read make 2; a check that ran on
    // matching versions would make it 3.
    EXPECT_EQ(engine.count("GET /v1/agent"), 2) << "the offer's read and the check's";

    // An adopted engine.
    AgentState unmanaged = ShellEngine::healthyAgent();
    // Only managed changes, while the agent still reports healthy. That one field switches the
    // text to the quit-and-reopen wording and takes the restart away.
    unmanaged.managed = false;
    engine.agent(unmanaged);
    pollOnce();
    EXPECT_EQ(text(monitor->staleEngine()), shelltext::mismatch("1.0.0", "1.1.0", false));
    EXPECT_FALSE(monitor->engineCanRestart());

    // The agent cannot be read: the unit file decides.
    engine.drop("GET /v1/agent");
    // With the agent request dropped, this flag is the only source left. It is set to true right
    // after the adopted case, so the restart wording has to come from the flag and not from a
    // remembered agent state.
    supervision->agentOwnsEngine = true;
    pollOnce();
    EXPECT_EQ(text(monitor->staleEngine()), shelltext::mismatch("1.0.0", "1.1.0", true));

    // The shipped version cannot be read: treated as a match.
    supervision->setShipped(std::nullopt);
    pollOnce();
    EXPECT_FALSE(monitor->staleEngine());
    EXPECT_TRUE(monitor->engineCanRestart()) << "left as it was";
}

// Both polls after the first see 1.1.0 as the shipped version, and the engine's own version
// decides between them: 1.1.0 means the window is the old part, 1.0.0 means the engine is. The
// opening poll is needed because the change is measured against the version read then.
TEST_F(ActionsTest, ReplacedApplicationIsToldApartFromAnOldEngine)
{
    pollOnce(); // first reading of the shipped engine: 1.0.0
    // The application on disk is replaced by 1.1.0 and the engine already runs it.
    supervision->setShipped("1.1.0");
    engine.status("idle", 0, 0, "1.1.0");
    // Taken just before the poll. The offer's read is not due since the clock has not moved, so
    // any increase could come only from the stale check.
    const int agentReads = engine.count("GET /v1/agent");
    pollOnce();
    EXPECT_EQ(text(monitor->staleEngine()), shelltext::replacedApplication("1.1.0"));
    EXPECT_TRUE(monitor->appWasReplaced());
    EXPECT_FALSE(monitor->engineCanRestart());
    EXPECT_EQ(engine.count("GET /v1/agent"), agentReads) << "no agent read for the check";

    // The engine still runs the old build: that is a mismatch, not a replaced window.
    engine.status("idle", 0, 0, "1.0.0");
    pollOnce();
    EXPECT_EQ(text(monitor->staleEngine()), shelltext::mismatch("1.0.0", "1.1.0", true));
    EXPECT_FALSE(monitor->appWasReplaced());
}

// The table fixes which fields win over others: a program path elsewhere counts as a lost copy
// even if the agent says it is healthy, and a missing program is reported as such, not as a
// registration that would not start.
TEST(UnattendedOffer, Gap)
{
    const std::string notInstalled = "Pindrel's engine stops when you quit, and nothing starts it at login, so "
                                     "schedules and change capture only run while Pindrel is open.";
    const std::string copyGone = "The engine is set to start at login from a copy of Pindrel that is no longer there, "
                                 "so at the next login nothing will start.";
    const std::string wouldNotStart = "The engine is registered to start at login, but that registration would not "
                                      "start it.";
    const AgentState healthy = ShellEngine::healthyAgent();
    // Works on a copy, so each case differs from the healthy agent only in the fields its lambda
    // touches, and the shared healthy value stays intact for the cases after it.
    const auto with = [&](auto change) {
        AgentState a = healthy;
        change(a);
        return a;
    };
    const struct {
        const char* name;
        AgentState agent;
        // Empty means there is nothing to offer, because the engine will already start at login.
        std::optional<std::string> gap;
    } cases[] = {
        {"not installed", AgentState{}, notInstalled},
        {"healthy", healthy, std::nullopt},
        {"elsewhere, even when healthy", with([](AgentState& a) { a.program = "/old/Pindrel.app/x"; }), copyGone},
        {"not healthy", with([](AgentState& a) { a.healthy = false; }), wouldNotStart},
        {"no bundled program, healthy", with([](AgentState& a) { a.bundledProgram.reset(); }), std::nullopt},
        {"no bundled program, missing", with([](AgentState& a) {
             // Losing the bundled path alone gives no gap, as the case above shows. Together with
             // a missing program it gives the lost-copy text, so programExists is enough to decide
             // when there is no bundled path.
             a.bundledProgram.reset();
             a.programExists = false;
         }),
         copyGone},
        {"program missing", with([](AgentState& a) { a.programExists = false; }), copyGone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnattendedOffer::gap(c.agent), c.gap) << c.name;
}

// A refusal with a reply ends the restart at once: no three-second wait and no poll. A poll that
// succeeded would clear startFailure() and the user would never see why the restart was refused,
// which the last two lines show by polling by hand.
TEST_F(ActionsTest, RestartEngineRefusedKeepsTheMessageWithoutPolling)
{
    engine.route("POST /v1/agent/restart", 409, kRefusal);
    finish(&EngineMonitor::restartEngineFinished, [this] { monitor->restartEngine(); });
    EXPECT_EQ(text(monitor->startFailure()), "A run is in flight.");
    EXPECT_EQ(engine.sent(), std::vector<std::string>{"POST /v1/agent/restart"});
    EXPECT_EQ(clock->pendingAlarms(), 0u);
    pollOnce();
    EXPECT_FALSE(monitor->startFailure()) << "the next successful poll clears it";
}

// Unlike the 409 above, a lost connection is the expected sign that the engine is going down, so
// it leaves no failure and the wait goes ahead.
TEST_F(ActionsTest, RestartEngineWaitsThreeSecondsThenPolls)
{
    engine.drop("POST /v1/agent/restart"); // the engine drops the connection as it exits
    QSignalSpy finished(monitor.get(), &EngineMonitor::restartEngineFinished);
    monitor->restartEngine();
    // The alarm is set only after the request has failed in the background. Moving the clock
    // before that would put the deadline three seconds after the new time, and the 2.9 s and 0.1 s
    // steps would no longer add up to it.
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    clock->advance(2.9s);
    // Gives an alarm that fired too early the chance to be delivered before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.count("GET /v1/status"), 0);
    clock->advance(0.1s);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(engine.count("GET /v1/status"), 1);
    EXPECT_FALSE(monitor->startFailure());
}

// Quitting depends on the relaunch having started; otherwise the application would close with
// nothing left to open it again. The first call therefore tries once and stays open, and the
// second one quits.
TEST_F(ActionsTest, RestartAppQuitsOnlyWhenTheWaiterStarted)
{
    relaunchStarts = false;
    monitor->restartApp();
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(quits, 0);
    relaunchStarts = true;
    monitor->restartApp();
    EXPECT_EQ(quits, 1);
}

class TurnOnTest : public MonitorFixture {
protected:
    /// Steps the clock half a second at a time until the attempt ends; the number of steps taken.
    int stepUntilFinished(QSignalSpy& finished)
    {
        int steps = 0;
        // The cap bounds the loop at 100 steps of 0.5 s, or 50 s of stepped time, so an attempt
        // that never ends fails the caller's expectations instead of hanging the test.
        while (finished.count() == 0 && steps < 100) {
            // The clock may move only once the attempt is asleep on its alarm. A step taken
            // earlier would be counted without the attempt having waited for it, and the number
            // returned would be too high.
            if (!waitUntil([&] { return clock->pendingAlarms() > 0 || finished.count() > 0; }))
                break;
            // The attempt can end without arming another alarm, and that last stretch must not
            // count as a step.
            if (finished.count() > 0)
                break;
            clock->advance(0.5s);
            ++steps;
        }
        return steps;
    }
};

// A reply that refuses the install is final: the message is shown and neither the agent nor the
// status is read. A dropped request, as in the next test, is not final.
TEST_F(TurnOnTest, RefusedInstallEndsAtOnce)
{
    engine.route("POST /v1/agent", 409, R"({"code":"denied","message":"Cannot write the unit.","recoverable":false})");
    finish(&EngineMonitor::turnOnUnattendedFinished, [this] { monitor->turnOnUnattended(); });
    EXPECT_EQ(text(monitor->unattendedFailure()), "Cannot write the unit.");
    EXPECT_FALSE(monitor->turningOnUnattended());
    EXPECT_EQ(engine.sent(), std::vector<std::string>{"POST /v1/agent"});
}

TEST_F(TurnOnTest, SucceedsWhenTheAgentReportsHealthyAfterAFailedInstallRequest)
{
    // Set beforehand so that the check near the end can show that success removes the earlier
    // refusal of the offer.
    settings->setValue(QStringLiteral("unattendedOfferDeclined"), true);
    // Losing the install's reply says nothing about whether the job was registered, so the attempt
    // goes on and lets the agent's reports decide.
    engine.drop("POST /v1/agent");
    AgentState installing = ShellEngine::healthyAgent();
    installing.healthy = false;
    engine.agent(installing);
    QSignalSpy finished(monitor.get(), &EngineMonitor::turnOnUnattendedFinished);
    monitor->turnOnUnattended();
    EXPECT_TRUE(monitor->turningOnUnattended());
    // A second attempt while one runs returns at once.
    monitor->turnOnUnattended();
    // The second call has already signalled its end by the time it returns, which accounts for
    // this 1. The real attempt's end is therefore awaited as count 2 further down.
    EXPECT_EQ(finished.count(), 1);

    // Four looks at an unhealthy agent, at 0.5, 1.0, 1.5 and 2.0 s. Waiting for the alarm before
    // each step and for the read after it keeps the steps from running ahead of the attempt.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
        clock->advance(0.5s);
        ASSERT_TRUE(waitUntil([&] { return engine.count("GET /v1/agent") == i + 1; }));
    }
    // From here the agent reports healthy, so the fifth look at 2.5 s ends the attempt.
    engine.agent(ShellEngine::healthyAgent());
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    clock->advance(0.5s);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 2; }));
    EXPECT_FALSE(monitor->turningOnUnattended());
    EXPECT_FALSE(monitor->unattendedFailure());
    EXPECT_FALSE(monitor->unattendedGap());
    EXPECT_FALSE(settings->contains(QStringLiteral("unattendedOfferDeclined")));
    EXPECT_EQ(engine.count("GET /v1/status"), 1) << "one poll after success";
    const int agentReads = engine.count("GET /v1/agent");
    EXPECT_EQ(agentReads, 5) << "the poll skipped the offer's read: its 60 s started at the success";
}

// Two attempts run out of time with different last reports. An agent that answers but is not
// healthy gives the text that points to the log; an agent that cannot be read gives the text that
// only states the missing confirmation.
TEST_F(TurnOnTest, TimesOutWithTheTextThatFitsTheLastReport)
{
    AgentState registered = ShellEngine::healthyAgent();
    registered.healthy = false;
    engine.agent(registered);
    engine.route("POST /v1/agent", 200, registered.toJson().dump());
    QSignalSpy finished(monitor.get(), &EngineMonitor::turnOnUnattendedFinished);
    monitor->turnOnUnattended();
    // 30 steps of 0.5 s make the 15 seconds that the second text names.
    EXPECT_EQ(stepUntilFinished(finished), 30);
    EXPECT_EQ(text(monitor->unattendedFailure()),
              "The login job was registered, but the engine is not running under it yet. Its reason is in "
              "/home/u/.local/state/Pindrel/engine.err.log.");
    const auto sent = engine.sent();
    // Searching from the back finds the latest status request. In a reverse range the element
    // before it, lastStatus - 1, is the request sent right after it.
    const auto lastStatus = std::find(sent.rbegin(), sent.rend(), "GET /v1/status");
    ASSERT_NE(lastStatus, sent.rend()) << "a poll follows the time-out";
    // Makes sure a later request exists, since lastStatus - 1 would otherwise step outside the
    // range.
    ASSERT_NE(lastStatus, sent.rbegin());
    EXPECT_EQ(*(lastStatus - 1), "GET /v1/config") << "a poll follows the time-out";

    engine.drop("GET /v1/agent");
    // A new spy is needed because the first one already holds a signal, and stepUntilFinished()
    // would return at once without moving the clock.
    QSignalSpy again(monitor.get(), &EngineMonitor::turnOnUnattendedFinished);
    monitor->turnOnUnattended();
    EXPECT_FALSE(monitor->unattendedFailure()) << "cleared when a new attempt begins";
    stepUntilFinished(again);
    EXPECT_EQ(text(monitor->unattendedFailure()), "The engine did not confirm the login job within 15 seconds.");
    EXPECT_FALSE(monitor->turningOnUnattended());
}

} // namespace
