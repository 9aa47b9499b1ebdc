// The wake and login watcher: its registrations and the order of its two requests.
#include "client/core/EngineWorkInFlight.h"
#include "features/shell/wake/WakeWatcher.h"
#include "tests/features/shell/support/ShellEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using Event = platform::SessionSignals::Event;

namespace {

class WakeWatcherTest : public ::testing::Test {
protected:
    // The requests in the order the engine received them, with the query kept, because the trigger
    // is part of what the tests compare.
    std::vector<std::string> targets() const
    {
        std::vector<std::string> lines;
        for (const auto& r : engine.engine.requests())
            lines.push_back(r.method + " " + r.target);
        return lines;
    }

    ShellEngine engine;
    std::shared_ptr<platform::SessionSignalsDouble> session = std::make_shared<platform::SessionSignalsDouble>();
    // Built from the engine and the session above it, and destroyed before them.
    std::unique_ptr<WakeWatcher> watcher = std::make_unique<WakeWatcher>(engine.client(), session);
};

TEST_F(WakeWatcherTest, StartTwiceRegistersOnceAndALoginSendsReconcileThenSweep)
{
    watcher->stop(); // without start: nothing to remove
    EXPECT_EQ(session->subscriptionCount(), 0u);
    watcher->start();
    watcher->start();
    // Still two after the second start. A doubled registration would send the pair of requests
    // twice for one event.
    EXPECT_EQ(watcher->registrations(), 2u);
    EXPECT_EQ(session->subscriptionCount(), 2u);

    session->post(Event::sessionActivated);
    ASSERT_TRUE(waitUntil([&] { return engine.engine.requests().size() >= 2; }));
    // Lets deliveries that are still queued run before the exact comparison, so a surplus request
    // has a chance to show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(targets(), (std::vector<std::string>{"POST /v1/reconcile?trigger=login",
                                                   "POST /v1/schedules/sweep?trigger=login"}));
}

TEST_F(WakeWatcherTest, SweepIsSentEvenWhenTheReconcileFails)
{
    // The connection closes without a reply, so the sweep must follow the end of the reconcile,
    // not its success.
    engine.drop("POST /v1/reconcile");
    watcher->start();
    session->post(Event::woke);
    ASSERT_TRUE(waitUntil([&] { return engine.engine.requests().size() >= 2; }));
    EXPECT_EQ(targets(), (std::vector<std::string>{"POST /v1/reconcile?trigger=wake",
                                                   "POST /v1/schedules/sweep?trigger=wake"}));
}

TEST_F(WakeWatcherTest, StoppedOrDestroyedWatcherSendsNothing)
{
    watcher->start();
    watcher->stop();
    session->post(Event::woke);
    // Started again and then destroyed without stop(): the destructor has to remove the
    // subscriptions itself, or the two posts below would reach a watcher that is gone.
    watcher->start();
    watcher.reset();
    EXPECT_EQ(session->subscriptionCount(), 0u);
    session->post(Event::woke);
    session->post(Event::sessionActivated);
    QCoreApplication::processEvents();
    // Whatever the posts set off has run its course.
    ASSERT_TRUE(waitUntil([] { return enginework::jobsInFlight() == 0; }));
    EXPECT_TRUE(engine.engine.requests().empty());
}

} // namespace
