// What the monitor tells the window about an engine it cannot use: one that answers badly (no engine is
// started beside it), one the user stopped (none is started until the user starts it), and one that
// started empty after keeping its spoiled state aside, and a child that refused to start (its own words).
#include "tests/features/shell/support/MonitorFixture.h"

#include "client/supervisor/StopMark.h"

#include <QDir>
#include <QFile>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

using WordsTest = MonitorFixture;

TEST_F(WordsTest, AnEngineThatAnswersBadlyIsNamedAndNotReplaced)
{
    // Only the stalled engine is meant to outlast the client's limit; the others answer, however late a busy
    // machine lets them.
    const struct {
        const char* what;
        ScriptedReply reply;
        std::string said;
        std::chrono::duration<double> limit;
    } cases[] = {
        {"stalled", ScriptedReply{"", AfterReply::KeepOpen}, "The sync engine did not respond within ", 1s},
        {"flooding", ScriptedReply{FakeEngine::reply(200, std::string(1 << 20, ' '))},
         "The sync engine sent a response Pindrel could not read: the response was larger than ", clientLimit},
        {"not JSON", ScriptedReply{FakeEngine::reply(200, "{\"engine\": idle")}, "The sync engine sent unexpected data: ",
         clientLimit},
    };
    for (const auto& c : cases) {
        engine.engine.setHandler([reply = c.reply](const ReceivedRequest&) { return reply; });
        EngineMonitorSetup setup;
        setup.supervision = supervision;
        setup.clock = clock;
        setup.settings = settings;
        setup.stopMarkPath = stopMarkPath();
        EngineMonitor watched(DaemonClient(engine.engine.path(), c.limit), setup);
        QSignalSpy done(&watched, &EngineMonitor::pollFinished);
        watched.poll();
        ASSERT_TRUE(waitUntil([&] { return done.count() > 0; })) << c.what;
        EXPECT_FALSE(watched.isReachable()) << c.what;
        ASSERT_TRUE(watched.startFailure()) << c.what;
        EXPECT_TRUE(watched.startFailure()->startsWith(QString::fromStdString(c.said)))
            << c.what << ": " << watched.startFailure()->toStdString();
    }
    EXPECT_EQ(supervision->ensureCalls, 0) << "a second engine cannot take the socket the first one holds";
}

TEST_F(WordsTest, AStopTheUserAskedForHoldsUntilTheUserStarts)
{
    engine.drop("GET /v1/status");
    supervision->setStart(StartResult::stoppedByUser());
    finish(&EngineMonitor::startFinished, [this] { monitor->run(); });
    monitor->stopRunning();
    EXPECT_EQ(supervision->stopsEnded, 0) << "opening the window is not the user's start";
    EXPECT_EQ(text(monitor->startFailure()), "The engine is stopped. Nothing will run until it is started again.");

    supervision->setStart(StartResult::started());
    finish(&EngineMonitor::startFinished, [this] { monitor->start(); });
    EXPECT_EQ(supervision->stopsEnded, 1) << "the banner's button is the user's start";
    // A poll of the stopped loop may still be out and start a recovery when it fails; a user's start that came
    // meanwhile is dropped (one start at a time), so the next one waits until that work has ended.
    ASSERT_TRUE(waitForEngineWork());
    finish(&EngineMonitor::startEngineFinished, [this] { monitor->startEngine(); });
    EXPECT_EQ(supervision->stopsEnded, 2);
}

TEST_F(WordsTest, AStopOrStartFromAnotherProgramIsReadAtOnce)
{
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    QSignalSpy polled(monitor.get(), &EngineMonitor::pollFinished);
    monitor->run();
    ASSERT_TRUE(waitUntil([&] { return polled.count() == 1; })) << "the loop's first poll";
    const StopMark mark(stopMarkPath());
    mark.set("e1");
    EXPECT_TRUE(waitUntil([&] { return polled.count() == 2; })) << "read without waiting out the interval";
    mark.clear();
    EXPECT_TRUE(waitUntil([&] { return polled.count() == 3; }));
    monitor->stopRunning();
}

// The supervisor of the bundle, over a child that writes its refusal to its error log and exits: the window
// shows the child's own line, exactly, and an empty one as empty.
TEST_F(WordsTest, AChildsStartFailureIsItsOwnLineWithNothingAdded)
{
    const struct {
        const char* stderrText;
        std::string shown;
    } cases[] = {
        {"booting\npindreld: state folder is locked\nshutting down\n", "state folder is locked"},
        {"booting\npindreld:\nshutting down\n", ""},
    };
    const QString program = dir.filePath(QStringLiteral("pindreld"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stderrText);
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\nprintf '") + c.stderrText + "' >&2\nexit 1\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        SupervisorSetup where;
        where.unitPath = dir.filePath(QStringLiteral("no-unit.service")).toStdString();
        where.logsFolder = dir.filePath(QStringLiteral("logs")).toStdString();
        where.stopMarkPath = stopMarkPath();
        // Nothing listens here: the supervisor starts the child.
        const DaemonClient nobody(dir.filePath(QStringLiteral("nobody.sock")).toStdString(), std::chrono::seconds(2));
        EngineMonitorSetup setup;
        setup.supervision = std::make_shared<BundleSupervision>(nobody, program.toStdString(), where);
        setup.clock = clock;
        setup.settings = settings;
        setup.stopMarkPath = stopMarkPath();
        EngineMonitor watched(nobody, setup);
        QSignalSpy done(&watched, &EngineMonitor::startFinished);
        watched.start();
        ASSERT_TRUE(waitUntil([&] { return done.count() > 0; }));
        EXPECT_EQ(text(watched.startFailure()), c.shown);
        EXPECT_FALSE(watched.isReachable());
    }
}

TEST_F(WordsTest, AnEngineThatStartedEmptyIsToldUntilAnotherStarts)
{
    engine.drop("GET /v1/status");
    supervision->setStart(StartResult::started("the state file /s/engine-state.db could not be used (file is not a "
                                               "database), so the engine starts with an empty state."));
    pollOnce();
    EXPECT_EQ(text(monitor->engineNotice()), "The state file /s/engine-state.db could not be used (file is not a "
                                             "database), so the engine starts with an empty state.");

    supervision->setStart(StartResult::alreadyRunning());
    pollOnce();
    EXPECT_TRUE(monitor->engineNotice()) << "an engine adopted is the same one that started empty";
    supervision->setStart(StartResult::started());
    pollOnce();
    EXPECT_FALSE(monitor->engineNotice());
}

} // namespace
