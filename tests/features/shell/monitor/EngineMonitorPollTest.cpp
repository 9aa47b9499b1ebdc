// The monitor's health loop: poll order and its failure branch, the key-store badge, the offer's
// throttled read, one start at a time, and the loop's waits on the stepped clock.
#include "tests/features/shell/support/MonitorFixture.h"

#include <mutex>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

using PollTest = MonitorFixture;

// The requests of a poll whose offer read is due. Within a minute of the last agent read the third
// entry is absent. The read of the shipped version is not a request to the engine, so it does not
// appear.
const std::vector<std::string> kHealthyPoll = {"GET /v1/status", "GET /v1/config", "GET /v1/agent", "GET /v1/activity"};

// Building a monitor must have no side effects: no request is sent and no engine is started until
// someone calls run(), start() or poll().
TEST_F(PollTest, StartsUnreachableAndContactsNothing)
{
    EXPECT_EQ(monitor->state(), EngineState::unreachable());
    EXPECT_EQ(monitor->version().toStdString(), "\u2014");
    EXPECT_FALSE(monitor->isReachable());
    EXPECT_FALSE(monitor->startFailure() || monitor->unattendedGap() || monitor->unattendedFailure()
                 || monitor->staleEngine());
    EXPECT_TRUE(monitor->working().empty());
    EXPECT_FALSE(monitor->starting() || monitor->usingDevelopmentKeyStore() || monitor->appWasReplaced()
                 || monitor->engineCanRestart());
    EXPECT_TRUE(engine.sent().empty());
    EXPECT_EQ(supervision->ensureCalls, 0);
}

// stateKnown() separates "not asked yet" from "asked and unreachable", which state() alone cannot
// do. A failed first poll therefore counts too, and the second poll must not signal again.
TEST_F(PollTest, TheStateIsKnownOnlyOnceTheFirstPollHasEnded)
{
    QSignalSpy known(monitor.get(), &EngineMonitor::stateKnownChanged);
    EXPECT_FALSE(monitor->stateKnown());
    engine.drop("GET /v1/status");
    // This start result does not bring the engine up, so the poll's recovery leaves it
    // unreachable.
    supervision->setStart(StartResult::managedByLaunchAgent());
    pollOnce();
    EXPECT_TRUE(monitor->stateKnown());
    EXPECT_FALSE(monitor->isReachable());
    pollOnce();
    EXPECT_EQ(known.count(), 1);
}

TEST_F(PollTest, ReadsInOrderAndDerivesTheState)
{
    pollOnce();
    EXPECT_EQ(engine.sent(), kHealthyPoll);
    EXPECT_EQ(monitor->state(), EngineState::idle());
    EXPECT_EQ(monitor->version().toStdString(), "v1.0.0");
    EXPECT_TRUE(monitor->isReachable());
    EXPECT_EQ(supervision->shippedReads, 1);

    // Each word comes with 3 running and 0 needing attention, so running takes the first number
    // and attention the second. The empty word and the capitalised one show that matching is exact
    // and that a word not recognised reads as idle.
    const struct {
        std::string word;
        EngineState expected;
    } cases[] = {
        {"running", EngineState::running(3)},
        {"attention", EngineState::attention(0)},
        {"idle", EngineState::idle()},
        {"", EngineState::idle()},
        {"Running", EngineState::idle()},
    };
    for (const auto& c : cases) {
        engine.status(c.word, 3, 0);
        pollOnce();
        EXPECT_EQ(monitor->state(), c.expected) << c.word;
    }
}

// A cycle reads the status, the configuration, the login agent (at most once a minute), the shipped engine's
// version, then the work, and sets the state with the work at its end: the top bar, the footer and the work
// lines change together. The next cycle's status comes 5 s after that.
TEST_F(PollTest, EveryCycleReadsInTheLoopsOrderAndSetsTheStateWithTheWork)
{
    // What happened besides the requests, each with the number of requests sent before it.
    std::mutex marksMutex;
    // The number is the position in the request list, which lets marks and requests be merged into
    // one order later. A mark with 3 belongs after the third request.
    std::vector<std::pair<std::size_t, std::string>> marks;
    // Marks can come from the background read of the shipped version as well as from the state
    // signal, so the list is guarded by the mutex.
    const auto mark = [&](const std::string& what) {
        std::lock_guard lock(marksMutex);
        marks.emplace_back(engine.sent().size(), what);
    };
    supervision->onShippedRead = [&] { mark("--version"); };
    QObject::connect(monitor.get(), &EngineMonitor::stateChanged, [&] { mark("state"); });
    std::size_t seen = 0;
    // Merges requests and marks into one sequence and returns only what was added since the last
    // call. With status, config and agent sent, a version mark at 3, then activity and a state
    // mark at 4, the result is status, config, agent, --version, activity, state.
    const auto nextSteps = [&] {
        const std::vector<std::string> sent = engine.sent();
        std::vector<std::string> all;
        std::size_t request = 0;
        std::lock_guard lock(marksMutex);
        for (const auto& [before, what] : marks) {
            // Puts in the requests that were sent before this mark and are not yet in the
            // sequence.
            while (request < before)
                all.push_back(sent[request++]);
            all.push_back(what);
        }
        // Requests sent after the last mark have no mark to pull them in, so they are added here.
        all.insert(all.end(), sent.begin() + std::ptrdiff_t(request), sent.end());
        // The sequence is rebuilt from the beginning on every call; seen is where the previous
        // call stopped.
        std::vector<std::string> fresh(all.begin() + std::ptrdiff_t(seen), all.end());
        seen = all.size();
        return fresh;
    };
    const auto cycle = [](bool readsAgent) {
        std::vector<std::string> steps = {"GET /v1/status", "GET /v1/config", "--version", "GET /v1/activity", "state"};
        // Index 2 puts the agent's read between the configuration and the version.
        if (readsAgent)
            steps.insert(steps.begin() + 2, "GET /v1/agent");
        return steps;
    };

    QSignalSpy polls(monitor.get(), &EngineMonitor::pollFinished);
    monitor->run();
    // Two cycles have been read by now, but only the loop's own poll signals pollFinished, so the
    // count is 1.
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 1; }));
    // The start's reading, then the loop's first at once.
    std::vector<std::string> opening = cycle(true);
    // No stepped time passes between the two opening cycles, so the second one skips the agent.
    const auto again = cycle(false);
    opening.insert(opening.end(), again.begin(), again.end());
    EXPECT_EQ(nextSteps(), opening);

    const auto opened = clock->now();
    std::vector<AlarmClock::TimePoint> agentReads = {opened};
    // 13 rounds of 5 s reach 65 s. Round 12 lands exactly on 60 s and must read the agent; round
    // 13 comes 5 s later and must not.
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(k);
        const int statuses = engine.count("GET /v1/status");
        // Stops 1 ms short of the interval to show that the loop is still waiting, then the last
        // millisecond sets the poll off.
        clock->advance(EngineMonitor::kPollInterval - 1ms);
        ASSERT_TRUE(waitForEngineWork());
        EXPECT_EQ(engine.count("GET /v1/status"), statuses) << "5 s from the work's reply to the next status";
        clock->advance(1ms);
        ASSERT_TRUE(waitUntil([&] { return polls.count() == k + 1; }));
        // Works out the expected read from the last one recorded, so the limit of 60 s counts as
        // due.
        const bool readsAgent = clock->now() - agentReads.back() >= 60s;
        EXPECT_EQ(nextSteps(), cycle(readsAgent));
        if (readsAgent)
            agentReads.push_back(clock->now());
    }
    monitor->stopRunning();
    EXPECT_EQ(agentReads, (std::vector<AlarmClock::TimePoint>{opened, opened + 60s}))
        << "the login agent is read once a minute, never twice within 60 s";
}

// The second poll finds the same idle state, yet stateChanged fires again, giving 2. The version
// and reachability change only in the first poll, and working stays empty throughout, so it never
// signals.
TEST_F(PollTest, StateNotifiesOnEveryAssignmentOtherFieldsOnlyOnChange)
{
    QSignalSpy state(monitor.get(), &EngineMonitor::stateChanged);
    QSignalSpy version(monitor.get(), &EngineMonitor::versionChanged);
    QSignalSpy working(monitor.get(), &EngineMonitor::workingChanged);
    QSignalSpy reachable(monitor.get(), &EngineMonitor::isReachableChanged);
    pollOnce();
    pollOnce();
    EXPECT_EQ(state.count(), 2);
    EXPECT_EQ(version.count(), 1);
    EXPECT_EQ(working.count(), 0);
    EXPECT_EQ(reachable.count(), 1);
}

// The first poll fills in the badge, a work line and a stale message so that the failing poll has
// something to clear. It clears the last two and keeps the badge, because a failed status says
// nothing about where keys are stored.
TEST_F(PollTest, FailedStatusTakesTheFailureBranchAndRecoversOnce)
{
    engine.config({{"PINDREL_KEY_STORE", "file", "env", "string"}});
    engine.activity({{"r1", "snapshot", "copying", "orders", 10, 1, 2}});
    supervision->setShipped("2.0.0");
    pollOnce();
    ASSERT_TRUE(monitor->staleEngine());
    ASSERT_EQ(monitor->working().size(), 1u);

    engine.drop("GET /v1/status");
    // Chosen because this result carries a problem text and does not bring the engine up, so the
    // failure has to stay visible in startFailure().
    supervision->setStart(StartResult::managedByLaunchAgent());
    const auto before = engine.sent().size();
    pollOnce();
    EXPECT_EQ(monitor->state(), EngineState::unreachable());
    EXPECT_EQ(monitor->version().toStdString(), "\u2014");
    EXPECT_FALSE(monitor->staleEngine());
    EXPECT_TRUE(monitor->working().empty());
    EXPECT_EQ(supervision->ensureCalls, 1);
    EXPECT_EQ(supervision->lastReadyTimeout, 10s);
    EXPECT_EQ(text(monitor->startFailure()), StartResult::managedByLaunchAgent().problem());
    EXPECT_TRUE(monitor->usingDevelopmentKeyStore()) << "the failure branch keeps the badge";
    EXPECT_EQ(engine.sent().size(), before + 1) << "a recovery that did not bring the engine up reads nothing more";
    EXPECT_FALSE(monitor->starting());

    // The next successful poll clears the failure and sets the version again.
    engine.status("idle", 0, 0, "1.0.0");
    pollOnce();
    EXPECT_FALSE(monitor->startFailure());
    EXPECT_EQ(monitor->version().toStdString(), "v1.0.0");
}

// After a recovery that worked, one more status request sets the state and version and the poll
// ends there. The other reads wait for the next poll, so the list holds just the failed request
// and the repeated one.
TEST_F(PollTest, RecoveryThatBringsTheEngineUpReadsTheStatusOnce)
{
    engine.drop("GET /v1/status");
    // The status starts answering from inside the start, so the first request fails and the one
    // after the start succeeds.
    supervision->onStart = [this] {
        engine.status("running", 2);
        return StartResult::started();
    };
    pollOnce();
    EXPECT_EQ(monitor->state(), EngineState::running(2));
    EXPECT_EQ(monitor->version().toStdString(), "v1.0.0");
    EXPECT_FALSE(monitor->startFailure());
    EXPECT_EQ(engine.sent(), (std::vector<std::string>{"GET /v1/status", "GET /v1/status"}))
        << "no configuration, agent or activity read, no stale check";
    EXPECT_EQ(supervision->shippedReads, 0);
}

// Both the name and the value have to match exactly: "File" with a capital, another store, or
// "file" under another name all leave the badge off.
TEST_F(PollTest, KeyStoreBadge)
{
    const struct {
        std::vector<ConfigEntry> entries;
        bool expected;
    } cases[] = {
        {{{"PINDREL_KEY_STORE", "file", "env", "string"}}, true},
        {{{"PINDREL_KEY_STORE", "File", "env", "string"}}, false},
        {{{"PINDREL_KEY_STORE", "keyring", "env", "string"}}, false},
        {{{"PINDREL_STATE_DIR", "file", "env", "string"}}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        engine.config(c.entries);
        pollOnce();
        EXPECT_EQ(monitor->usingDevelopmentKeyStore(), c.expected);
    }
    // The last case left the badge off. It is turned on first so that a kept value can be told
    // from one reset by the failed read.
    engine.config({{"PINDREL_KEY_STORE", "file", "env", "string"}});
    pollOnce();
    engine.drop("GET /v1/config");
    pollOnce();
    EXPECT_TRUE(monitor->usingDevelopmentKeyStore()) << "a failed read keeps the previous value";
}

// The reads on the stepped clock: at 0 s one succeeds, at 59 s none is made, at 60 s one is made
// and fails, at 65 s it is repeated and succeeds. Had the failure counted as a check, the next
// read would have been due only at 120 s.
TEST_F(PollTest, OfferIsReadAtMostOnceAMinuteAndAFailedReadIsRetried)
{
    AgentState absent;
    engine.agent(absent);
    pollOnce();
    EXPECT_EQ(engine.count("GET /v1/agent"), 1);
    ASSERT_TRUE(monitor->unattendedGap());
    EXPECT_TRUE(monitor->unattendedGap()->startsWith(QStringLiteral("Pindrel's engine stops when you quit")));

    clock->advance(59s);
    pollOnce();
    EXPECT_EQ(engine.count("GET /v1/agent"), 1) << "within 60 s of the last successful read";
    clock->advance(1s);
    engine.drop("GET /v1/agent");
    pollOnce();
    EXPECT_EQ(engine.count("GET /v1/agent"), 2);
    EXPECT_TRUE(monitor->unattendedGap()) << "a failed read keeps the offer";

    clock->advance(5s);
    engine.agent(ShellEngine::healthyAgent());
    pollOnce();
    EXPECT_EQ(engine.count("GET /v1/agent"), 3) << "the failed read did not advance the check time";
    EXPECT_FALSE(monitor->unattendedGap());
}

// A snooze lasts as long as the monitor object, while declining is stored in the settings and
// outlives it. Replacing the monitor with make() stands for a new window and shows the difference.
TEST_F(PollTest, SnoozedOrDeclinedOfferIsNotRead)
{
    engine.agent(AgentState{});
    monitor->snoozeUnattendedOffer();
    pollOnce();
    EXPECT_EQ(engine.count("GET /v1/agent"), 0);
    EXPECT_FALSE(monitor->unattendedGap());

    // A new window offers again.
    monitor = make();
    pollOnce();
    EXPECT_TRUE(monitor->unattendedGap());

    monitor->declineUnattendedOffer();
    EXPECT_FALSE(monitor->unattendedGap());
    EXPECT_TRUE(settings->value(QStringLiteral("unattendedOfferDeclined")).toBool());
    monitor = make();
    pollOnce();
    // The only read is the second monitor's. The first was snoozed and the third found the stored
    // refusal.
    EXPECT_EQ(engine.count("GET /v1/agent"), 1) << "declined holds in later windows";
    EXPECT_FALSE(monitor->unattendedGap());
}

// The clock never moves, so without clearing the check time the start's poll would skip the agent
// and the offer could contradict the login job's new problem. That problem goes to
// unattendedFailure(), apart from startFailure(), because the engine itself did start.
TEST_F(PollTest, StartCopiesTheLoginJobProblemAndRereadsTheAgent)
{
    pollOnce();
    EXPECT_EQ(engine.count("GET /v1/agent"), 1);
    supervision->setStart(StartResult::started(), "systemctl could not load the unit");
    finish(&EngineMonitor::startFinished, [this] { monitor->start(); });
    EXPECT_EQ(text(monitor->unattendedFailure()), "systemctl could not load the unit");
    EXPECT_FALSE(monitor->startFailure());
    EXPECT_EQ(engine.count("GET /v1/agent"), 2) << "the check time was cleared, so the start's poll read the agent";
    EXPECT_EQ(supervision->lastReadyTimeout, 10s);

    // The start reports a time-out although the engine answers. The poll that follows every start
    // succeeds here, and its answer outweighs the start's own result.
    supervision->setStart(StartResult::timedOut());
    finish(&EngineMonitor::startEngineFinished, [this] { monitor->startEngine(); });
    EXPECT_EQ(supervision->startEngineCalls, 1);
    // The user's explicit start waits 15 s for the engine, the automatic one 10 s.
    EXPECT_EQ(supervision->lastReadyTimeout, 15s);
    EXPECT_FALSE(monitor->startFailure()) << "its poll succeeded and cleared the start's problem";
}

// Holds one start open and tries three other ways in: an explicit start, a second start and the
// recovery of a failed poll. Each must end at once without reaching supervision, so the call
// counts stay at 1 and 0.
TEST_F(PollTest, OneStartAtATime)
{
    std::atomic<bool> release{false};
    supervision->onStart = [&] {
        while (!release)
            std::this_thread::sleep_for(5ms);
        return StartResult::alreadyRunning();
    };
    QSignalSpy started(monitor.get(), &EngineMonitor::startFinished);
    monitor->start();
    ASSERT_TRUE(waitUntil([&] { return supervision->ensureCalls == 1; }));
    EXPECT_TRUE(monitor->starting());

    // An explicit start and a second start return at once.
    finish(&EngineMonitor::startEngineFinished, [this] { monitor->startEngine(); });
    monitor->start();
    // This first signal belongs to the second start, which returned at once. The blocked start
    // gives the second signal after the release.
    ASSERT_TRUE(waitUntil([&] { return started.count() == 1; }));
    // A poll that fails meanwhile does not begin a recovery.
    engine.drop("GET /v1/status");
    pollOnce();
    EXPECT_EQ(supervision->ensureCalls, 1);
    EXPECT_EQ(supervision->startEngineCalls, 0);

    // The engine stops answering during the start: its poll fails, the recovery returns at once.
    release = true;
    ASSERT_TRUE(waitUntil([&] { return started.count() == 2; }));
    EXPECT_EQ(supervision->ensureCalls, 1);
    EXPECT_FALSE(monitor->starting());
    EXPECT_EQ(monitor->state(), EngineState::unreachable());
}

// Follows the loop through its whole life: start, watcher, polls, a long sleep, stop and a second
// run. stopRunning() must leave no alarm behind, or the loop would poll again after it was told to
// stop.
TEST_F(PollTest, LoopStartsWatchesAndPollsEveryFiveSecondsUntilStopped)
{
    QSignalSpy polls(monitor.get(), &EngineMonitor::pollFinished);
    monitor->run();
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 1; })) << "the loop's first poll follows the start's";
    EXPECT_EQ(supervision->ensureCalls, 1);
    ASSERT_NE(monitor->wake(), nullptr);
    EXPECT_EQ(monitor->wake()->registrations(), WakeWatcher::events.size());
    // One status request from the start's reading and one from the loop's first poll.
    EXPECT_EQ(engine.count("GET /v1/status"), 2);

    clock->advance(4s);
    QCoreApplication::processEvents();
    EXPECT_EQ(polls.count(), 1);
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 2; }));

    // A sleep of the machine far past the deadline: one poll at once, not one per missed period.
    clock->advance(3600s);
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 3; }));
    EXPECT_EQ(clock->pendingAlarms(), 1u);

    monitor->stopRunning();
    EXPECT_EQ(clock->pendingAlarms(), 0u);
    clock->advance(60s);
    QCoreApplication::processEvents();
    EXPECT_EQ(polls.count(), 3);

    // A second run replaces the watcher.
    const WakeWatcher* first = monitor->wake();
    monitor->run();
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 4; }));
    EXPECT_NE(monitor->wake(), first);
    // The same number as after the first run: the old watcher's subscriptions are gone, so a wake
    // is not reported twice.
    EXPECT_EQ(session->subscriptionCount(), WakeWatcher::events.size());
}

// A hold must survive the moment in which the stopping engine still answers. It ends only when a
// poll succeeds after one has failed, since that shows the engine was brought back.
TEST_F(PollTest, AnEngineTheUserStoppedStaysStoppedUntilItIsStartedAgain)
{
    QSignalSpy polls(monitor.get(), &EngineMonitor::pollFinished);
    monitor->run();
    ASSERT_TRUE(waitUntil([&] { return polls.count() == 1; }));
    ASSERT_EQ(supervision->ensureCalls, 1);
    const auto nextPoll = [&] {
        const auto before = polls.count();
        clock->advance(EngineMonitor::kPollInterval);
        ASSERT_TRUE(waitUntil([&] { return polls.count() == before + 1; }));
    };

    // Preferences' stop: the engine still answers for a moment, then goes away.
    monitor->holdRecovery();
    // Succeeds while the hold is on. If this success ended the hold, the next failed poll would
    // start the engine the user has just stopped.
    nextPoll();
    EXPECT_TRUE(monitor->isReachable());
    engine.drop("GET /v1/status");
    nextPoll();
    nextPoll();
    EXPECT_EQ(supervision->ensureCalls, 1) << "no start brings back the engine the user stopped";
    EXPECT_EQ(monitor->state(), EngineState::unreachable());
    EXPECT_EQ(monitor->version().toStdString(), "\u2014");
    EXPECT_FALSE(monitor->starting());
    EXPECT_FALSE(monitor->startFailure());

    // The tray starts it: it answers again, and from then on a failure is recovered as before.
    engine.healthy();
    nextPoll();
    EXPECT_TRUE(monitor->isReachable());
    engine.drop("GET /v1/status");
    nextPoll();
    EXPECT_EQ(supervision->ensureCalls, 2);
    monitor->stopRunning();
}

// Three ways to lift a hold without waiting for the engine to answer. The status request stays
// dropped and the start result never brings the engine up, so each poll fails and ensureCalls
// alone shows whether recovery is held.
TEST_F(PollTest, TheUsersOwnStartOrAStopThatFailedEndsTheHold)
{
    supervision->setStart(StartResult::managedByLaunchAgent());
    engine.drop("GET /v1/status");
    const std::vector<std::pair<std::string, std::function<void()>>> ends = {
        {"Preferences' start", [&] { finish(&EngineMonitor::startEngineFinished, [&] { monitor->startEngine(); }); }},
        {"the banner's start", [&] { finish(&EngineMonitor::startFinished, [&] { monitor->start(); }); }},
        {"a refused stop", [&] { monitor->resumeRecovery(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        monitor->holdRecovery();
        const int held = supervision->ensureCalls;
        pollOnce();
        EXPECT_EQ(supervision->ensureCalls, held) << "held: no recovery";
        end();
        // Counted again after the hold has ended, because the ending can itself call supervision.
        // Only the one call made by the next poll is being tested.
        const int recoveries = supervision->ensureCalls;
        pollOnce();
        EXPECT_EQ(supervision->ensureCalls, recoveries + 1) << "a failed read recovers again";
    }
}

// The limit is exclusive: work still for exactly 45.0 s is not yet quiet, 45.1 s is.
TEST_F(PollTest, WorkGoesQuietAfterFortyFiveSeconds)
{
    EngineActivity line{"r1", "snapshot", "copying", "orders", 10, 45.0, 60};
    engine.activity({line});
    pollOnce();
    EXPECT_FALSE(monitor->workQuiet());
    EXPECT_EQ(monitor->workingSummaries(), QStringList{QString::fromStdString(line.summary())});
    line.stillSeconds = 45.1;
    engine.activity({line});
    // Created after the first poll, so it counts only the change to quiet.
    QSignalSpy quiet(monitor.get(), &EngineMonitor::workQuietChanged);
    pollOnce();
    EXPECT_TRUE(monitor->workQuiet());
    EXPECT_EQ(quiet.count(), 1);
    engine.drop("GET /v1/activity");
    pollOnce();
    EXPECT_TRUE(monitor->working().empty()) << "a failed activity read empties the work";
    // Losing the activity read empties the work but does not make the engine unreachable; that
    // depends on the status request.
    EXPECT_EQ(monitor->state(), EngineState::idle());
}

} // namespace
