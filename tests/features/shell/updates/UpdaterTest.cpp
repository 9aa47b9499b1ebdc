// The updater's waits for an idle engine, its alerts, and the engine restart after an installed update.
#include "features/shell/updates/Updater.h"
#include "tests/support/FakeClock.h"
#include "tests/features/shell/support/FakeSupervision.h"
#include "tests/features/shell/support/ShellEngine.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

const char* kBusyMessage = "Pindrel will finish updating when the engine is idle.";
const char* kGaveUpMessage = "Pindrel did not finish updating.";
const char* kGaveUpDetail = "The engine was still busy, or stopped answering. Nothing was changed. Choose Check for "
                            "Updates again when it is idle.";

// An updater over an engine that reports 1.0.0 while the supervisor double ships 1.1.0, so by
// default a pending update finds a version difference and an idle engine. Tests change one of
// these to see what holds the restart or the relaunch back.
class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest()
    {
        engine.status("idle", 0, 0, "1.0.0");
        engine.route("POST /v1/agent/restart", 200, ShellEngine::healthyAgent().toJson().dump());
        supervision->setShipped("1.1.0");
        UpdaterSetup setup;
        setup.supervision = supervision;
        setup.clock = clock;
        setup.settings = settings;
        updater = std::make_unique<Updater>(setup, engine.client());
    }

    /// Hands the updater a relaunch action, as the framework does once an update is installed.
    void installed()
    {
        // True is expected whether the engine is idle or busy, since the tests of both come
        // through here. The action itself only counts, so relaunches shows if and when the updater
        // ran it.
        EXPECT_TRUE(updater->postponeRelaunch([this] { ++relaunches; }));
    }
    void finishPending()
    {
        // Listening starts before the call, so an end that is signalled from inside the call is
        // not missed.
        QSignalSpy done(updater.get(), &Updater::pendingUpdateFinished);
        updater->finishPendingUpdate();
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    }

    ShellEngine engine;
    std::shared_ptr<FakeSupervision> supervision = std::make_shared<FakeSupervision>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    QTemporaryDir dir;
    std::shared_ptr<QSettings> settings =
        std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    std::unique_ptr<Updater> updater;
    int relaunches = 0;
};

TEST_F(UpdaterTest, ShippedControllerCannotCheckAndTheHookSetsThePendingFlag)
{
    EXPECT_FALSE(updater->canCheckForUpdates());
    updater->updateWillInstall();
    EXPECT_TRUE(settings->value(QStringLiteral("EngineRestartPendingAfterUpdate")).toBool());
}

TEST_F(UpdaterTest, IdleEngineRelaunchesAfterOneReadWithoutAnAlert)
{
    engine.status("idle", 0, 4); // stuck runs do not hold it back
    installed();
    ASSERT_TRUE(waitUntil([&] { return relaunches == 1; }));
    EXPECT_EQ(engine.count("GET /v1/status"), 1);
    EXPECT_FALSE(updater->alertShown());
}

TEST_F(UpdaterTest, BusyEngineIsAnnouncedOnceThenReReadEveryFiveSeconds)
{
    engine.status("running", 3);
    installed();
    ASSERT_TRUE(waitUntil([&] { return updater->alertShown(); }));
    EXPECT_EQ(updater->alertMessage().toStdString(), kBusyMessage);
    EXPECT_EQ(updater->alertDetail().toStdString(),
              "The engine is running 3 job(s), and updating restarts it. The update is downloaded and will install "
              "itself as soon as that work has finished.");
    // Modal: nothing goes on while the alert is open.
    clock->advance(30s);
    // Thirty seconds would hold six of the five-second intervals. Running the event loop gives a
    // timer left active behind the alert its chance to send a read, which the count below would
    // show.
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.count("GET /v1/status"), 1);
    updater->closeAlert();

    // Each round splits the interval: after 4.9 s the count must still be read - 1, and the last
    // 0.1 s brings the read. Round 2 thus sees one read, then two; round 3 sees two, then three.
    for (int read = 2; read <= 3; ++read) {
        clock->advance(4.9s);
        QCoreApplication::processEvents();
        EXPECT_EQ(engine.count("GET /v1/status"), read - 1);
        clock->advance(0.1s);
        ASSERT_TRUE(waitUntil([&] { return engine.count("GET /v1/status") == read; }));
        // The next alarm must be set before the clock moves again. Otherwise the next round's 4.9
        // s could pass before the alarm exists, and its five seconds would be counted from a later
        // start.
        ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
        EXPECT_FALSE(updater->alertShown()) << "announced once";
    }
    engine.status("idle");
    clock->advance(5s);
    ASSERT_TRUE(waitUntil([&] { return relaunches == 1; }));
}

TEST_F(UpdaterTest, GivesUpAfterTwentyMinutesCountingTheTimeAnAlertWasOpen)
{
    engine.status("running", 1);
    QSignalSpy ended(updater.get(), &Updater::installWaitEnded);
    installed();
    ASSERT_TRUE(waitUntil([&] { return updater->alertShown(); }));
    // The limit is 1200 s. With the alert open for 1199 s and 5 s more after it closes, the clock
    // stands at 1204 s, so the wait ends. If the time behind the alert did not count, only 5 s
    // would have passed and a second read would be sent.
    clock->advance(1199s);
    updater->closeAlert();
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    clock->advance(5s);
    ASSERT_TRUE(waitUntil([&] { return updater->alertShown(); }));
    EXPECT_EQ(updater->alertMessage().toStdString(), kGaveUpMessage);
    EXPECT_EQ(updater->alertDetail().toStdString(), kGaveUpDetail);
    EXPECT_EQ(engine.count("GET /v1/status"), 1) << "the deadline passed before the second read";
    updater->closeAlert();
    ASSERT_EQ(ended.count(), 1);
    // The signal's argument is false here because the wait ended without a relaunch.
    EXPECT_FALSE(ended.front().front().toBool());
    EXPECT_EQ(relaunches, 0);
}

TEST_F(UpdaterTest, EngineThatStopsAnsweringEndsTheWait)
{
    engine.status("running", 2);
    installed();
    ASSERT_TRUE(waitUntil([&] { return updater->alertShown(); }));
    updater->closeAlert();
    // The first read that fails ends the wait. Only 5 s of the 1200 s have passed, so the alert
    // that follows comes from the lost answer and not from the deadline.
    engine.drop("GET /v1/status");
    clock->advance(5s);
    ASSERT_TRUE(waitUntil([&] { return updater->alertShown(); }));
    EXPECT_EQ(updater->alertMessage().toStdString(), kGaveUpMessage);
    EXPECT_EQ(relaunches, 0);
}

TEST_F(UpdaterTest, PendingUpdateRestartsOnlyAnIdleEngineOfAnotherVersion)
{
    // restarts counts the requests sent, not the restarts that worked: the refused case answers
    // 409 and still counts as 1. In the other cases with 0, the updater must decide against a
    // restart before it sends anything.
    const struct {
        const char* name;
        std::function<void()> arrange;
        int restarts;
    } cases[] = {
        {"idle, another version", [] {}, 1},
        {"same version", [this] { engine.status("idle", 0, 0, "1.1.0"); }, 0},
        {"busy", [this] { engine.status("running", 1); }, 0},
        {"engine down", [this] { engine.drop("GET /v1/status"); }, 0},
        {"shipped version unreadable", [this] { supervision->setShipped(std::nullopt); }, 0},
        {"refused restart is silent", [this] { engine.route("POST /v1/agent/restart", 409, R"({"code":"busy","message":"no","recoverable":true})"); }, 1},
    };
    for (const auto& c : cases) {
        // Puts back the routes and the shipped version that the previous case's arrange() may have
        // changed, so each case departs from the default in one point only.
        engine.status("idle", 0, 0, "1.0.0");
        engine.route("POST /v1/agent/restart", 200, ShellEngine::healthyAgent().toJson().dump());
        supervision->setShipped("1.1.0");
        c.arrange();
        // The engine's count runs on through all the cases, so each one is judged by the
        // difference.
        const int before = engine.count("POST /v1/agent/restart");
        settings->setValue(QStringLiteral("EngineRestartPendingAfterUpdate"), true);
        finishPending();
        EXPECT_EQ(engine.count("POST /v1/agent/restart") - before, c.restarts) << c.name;
        // The flag is cleared whatever the outcome, even when the engine is down or busy, so one
        // pending update leads to one attempt.
        EXPECT_FALSE(settings->value(QStringLiteral("EngineRestartPendingAfterUpdate")).toBool()) << c.name;
        EXPECT_FALSE(updater->alertShown()) << c.name;
    }
}

TEST_F(UpdaterTest, NoPendingFlagContactsNothing)
{
    // The end is signalled even when there was nothing to do; without that signal this wait would
    // fail.
    finishPending();
    EXPECT_TRUE(engine.sent().empty());
    EXPECT_EQ(supervision->shippedReads, 0);
}

} // namespace
