/*
 * Drives the whole MenuBar against a fake engine, a recorded application and a fake clock, so that
 * time moves only when a test advances it. The unit of work is a pass: the loop, an opened menu or
 * an action starts one, it reads the engine away from the test's own flow, and passFinished marks
 * its end. Tests therefore start something, wait for that signal or a condition, and then compare
 * requests, icon, tool tip, note, rows and alarms. Quit, exit and reports are recorded by
 * callbacks instead of carried out.
 */
#include "menubar/menu/MenuBar.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeldReply.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace pindrel;
using namespace pindrel::menubar;
using namespace pindrel::menubar::test;
using namespace std::chrono_literals;

namespace {

class MenuBarTest : public ::testing::Test {
protected:
    MenuBarTest()
    {
        routeIdleEngine(engine_);
        engine_.route("POST /v1/agent/stop", 200, agentJson());

        // Nests the item's bundle inside the application's, because the application to open is
        // worked out from where the item lies.
        const std::string contents = root() + "/Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app/Contents";
        std::filesystem::create_directories(contents + "/MacOS");
        executable_ = contents + "/MacOS/PindrelMenuBar";
        std::ofstream(executable_) << "build one";
    }

    static std::string agentJson()
    {
        return R"({"installed":true,"managed":true,"healthy":true,"loaded":true,"running":true,"pid":7,)"
               R"("plist_path":"/x","program":"/x","program_exists":true,"bundled_program":null,)"
               R"("log_path":"/l","error_log_path":"/e","last_exit_status":0})";
    }

    std::string root() const { return dir_.path().toStdString(); }
    std::string stopMarkPath() const { return root() + "/data/engine-stopped"; }

    // Builds the menu bar on first use, so a test can change routes or the application before it
    // exists. Any later call returns the same object.
    MenuBar& menuBar()
    {
        if (!menuBar_) {
            MenuBarSetup setup;
            setup.client = engine_.client();
            setup.app = app_;
            setup.executable = executable_;
            setup.bundle = root() + "/Pindrel.app/Contents/Library/LoginItems/PindrelMenuBar.app";
            setup.runningBuild = "unknown build";
            setup.engineUnitPath = root() + "/org.pindrel.desktop.engine.service";
            setup.stopMarkPath = stopMarkPath();
            // With a look every 200 ms, this allows one look inside the limit; the second, at 400
            // ms, is past it.
            setup.appQuitWithin = 300ms;
            setup.clock = clock_;
            // A fixed time for the texts, separate from clock_, which drives the alarms.
            setup.now = [] { return *parseTimestamp("2026-03-02T10:00:00Z"); };
            // Acts like a message the user dismisses at once: closed runs before report returns,
            // so an action waiting for it can go on.
            setup.report = [this](const QString& text, std::function<void()> closed) {
                reports_.push_back(text.toStdString());
                closed();
            };
            setup.quit = [this] { ++quits_; };
            // Records the status and returns, unlike a real exit, so the test goes on to check
            // what happened afterwards.
            setup.exit = [this](int status) { exits_.push_back(status); };
            menuBar_ = std::make_unique<MenuBar>(std::move(setup), notifier_);
            QObject::connect(menuBar_.get(), &MenuBar::toolTipChanged,
                             [this](const QString& t) { toolTip_ = t.toStdString(); });
        }
        return *menuBar_;
    }

    /// Starts a pass (or the program) and waits for the pass to end.
    void pass(std::function<void()> start = {})
    {
        // The spy exists before the start, so a pass that ends quickly is not missed.
        QSignalSpy finished(&menuBar(), &MenuBar::passFinished);
        if (start)
            start();
        else
            menuBar().refresh();
        // wait() looks for a further signal, so one that came during the start has to be found
        // through count() first. A failure here leaves this helper but not the test that called
        // it.
        ASSERT_TRUE(finished.count() > 0 || finished.wait(pindrel::test::kWaitLimitMs));
    }

    QTemporaryDir dir_;
    RouteEngine engine_;
    /// How long from now the clock's next alarm is.
    std::optional<AlarmClock::Seconds> nextAlarm() const
    {
        // Empty when no alarm is set. Alarms of the notifier count too, since it shares the clock.
        const auto next = clock_->nextDeadline();
        return next ? std::optional(AlarmClock::Seconds(*next - clock_->now())) : std::nullopt;
    }

    RecordingCenter center_;
    std::shared_ptr<pindrel::test::FakeClock> clock_ = std::make_shared<pindrel::test::FakeClock>();
    // Built from engine_, center_ and clock_, which must stay declared above it. menuBar_ comes
    // later and so is destroyed first, while the notifier it was given still exists.
    Notifier notifier_{engine_.client(), center_, clock_};
    std::shared_ptr<RecordingApp> app_ = std::make_shared<RecordingApp>();
    std::string executable_;
    std::unique_ptr<MenuBar> menuBar_;
    std::vector<std::string> reports_;
    std::vector<int> exits_;
    int quits_ = 0;
    std::string toolTip_;
};

} // namespace

TEST_F(MenuBarTest, TheFirstPassRunsAtLaunchAndReadsInOrder)
{
    // Set up before start, to catch the icon sent before any reply has come.
    QSignalSpy icons(&menuBar(), &MenuBar::iconChanged);
    pass([&] { menuBar().start(); });
    ASSERT_GE(icons.count(), 1);
    EXPECT_EQ(icons.first().first().value<StatusIconImage>().state, IconState::unreachable); // from the first instant
    // The order is part of the check: the three reads that make the snapshot, then the waiting
    // notices, then the channel.
    EXPECT_EQ(engine_.sent(),
              (std::vector<std::string>{"GET /v1/status", "GET /v1/activity", "GET /v1/schedules/next",
                                        "GET /v1/notices/waiting", "PUT /v1/notices/channel"}));
    EXPECT_EQ(toolTip_, "Pindrel — Idle");
    EXPECT_EQ(menuBar().shown()->first, IconState::idle);
    EXPECT_EQ(nextAlarm(), 5s);
    EXPECT_TRUE(menuBar().rows().empty()); // the menu gets its rows only when it opens
}

TEST_F(MenuBarTest, WithNoEngineOnlyTheStatusIsAskedAndNoNoticeIsFetched)
{
    engine_.route("GET /v1/status", 503, R"({"code":"down","message":"Down.","recoverable":true})");
    pass([&] { menuBar().start(); });
    // Neither the other two reads nor the notices requests go out after a failed status.
    EXPECT_EQ(engine_.sent(), std::vector<std::string>{"GET /v1/status"});
    EXPECT_EQ(toolTip_, "Pindrel — Engine not running");
    EXPECT_EQ(menuBar().shown()->first, IconState::unreachable);
}

TEST_F(MenuBarTest, AHungEngineHoldsOnePassNotAPileOfThem)
{
    // Keeps the status reply back until release(), which holds the first pass open for as long as
    // the test needs.
    pindrel::test::HeldReply status(pindrel::test::ScriptedReply{pindrel::test::FakeEngine::reply(200, statusJson())});
    engine_.route("GET /v1/status", status.handler());
    QSignalSpy finished(&menuBar(), &MenuBar::passFinished);
    menuBar().start();
    // Time may move only once the request is in, or the ticks would not meet a running pass.
    ASSERT_TRUE(eventually([&] { return status.arrived() == 1; }));
    for (int i = 0; i < 5; ++i)
        clock_->advance(5s); // each tick finds the pass still running
    // Opening the menu meanwhile shows the stored snapshot at once.
    menuBar().menuWillOpen();
    ASSERT_FALSE(menuBar().rows().empty());
    EXPECT_EQ(menuBar().rows().front().text, "Engine not running");
    // The loop goes on at the open menu's pace although the pass still hangs.
    EXPECT_EQ(nextAlarm(), 1s);

    status.release();
    ASSERT_TRUE(finished.wait(pindrel::test::kWaitLimitMs));
    // Launch, five ticks and one opening together made a single request.
    EXPECT_EQ(engine_.count("GET /v1/status"), 1);
    EXPECT_EQ(menuBar().rows().front().text, "Idle"); // the open menu follows the new snapshot

    // The count before closing, to show afterwards that closing added none.
    const int passes = finished.count();
    menuBar().menuDidClose();
    EXPECT_EQ(nextAlarm(), 5s);
    // Closing starts no pass: none is running, nor waits in the event queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(pindrel::enginework::jobsInFlight(), 0u);
    EXPECT_EQ(finished.count(), passes);
}

TEST_F(MenuBarTest, TheLoopTicksEveryFiveSecondsAndEverySecondWhileTheMenuIsOpen)
{
    pass([&] { menuBar().start(); });
    // One millisecond short of the interval; the next step completes it, which pins the tick to
    // exactly 5 s.
    clock_->advance(4999ms);
    EXPECT_FALSE(menuBar().passRunning());
    pass([&] { clock_->advance(1ms); });
    pass([&] { clock_->advance(5s); });
    // One for the launch and one for each of the two ticks.
    EXPECT_EQ(engine_.count("GET /v1/status"), 3);

    // Opening starts a pass at once and the loop over from that instant.
    clock_->advance(4s);
    pass([&] { menuBar().menuWillOpen(); });
    EXPECT_EQ(nextAlarm(), 1s);
    pass([&] { clock_->advance(1s); });
    pass([&] { clock_->advance(1s); });
    // Three more: the opening itself and two ticks a second apart.
    EXPECT_EQ(engine_.count("GET /v1/status"), 6);

    // Closes halfway through a one-second interval. The next tick must come 5 s after the closing,
    // so nothing runs at 4999 ms and a pass starts at 5000 ms.
    clock_->advance(500ms);
    menuBar().menuDidClose();
    clock_->advance(4999ms);
    EXPECT_FALSE(menuBar().passRunning());
    pass([&] { clock_->advance(1ms); });
    // One more than before, so closing itself asked nothing.
    EXPECT_EQ(engine_.count("GET /v1/status"), 7);

    // The loop ends with its owner.
    menuBar_.reset();
    // The notifier shares this clock and still exists, so zero means that it left no alarm waiting
    // either.
    EXPECT_EQ(clock_->pendingAlarms(), 0u);
}

TEST_F(MenuBarTest, TheIconIsDrawnAgainOnlyForANewStateOrAppearance)
{
    pass([&] { menuBar().start(); });
    QSignalSpy icons(&menuBar(), &MenuBar::iconChanged);
    // A second pass with the same replies gives the same state, so no icon may be sent.
    pass();
    EXPECT_EQ(icons.count(), 0);

    menuBar().setAppearance(Appearance::dark);
    // Sent at once, without a pass, and with the state that was already showing.
    ASSERT_EQ(icons.count(), 1);
    EXPECT_EQ(icons.last().first().value<StatusIconImage>().appearance, Appearance::dark);
    EXPECT_EQ(icons.last().first().value<StatusIconImage>().state, IconState::idle);

    struct Case {
        std::string status;
        std::string activity;
        IconState state;
    };
    // A stuck run outranks a copying line. Working needs just one sign: live runs without a line,
    // or a line without live runs. Each case differs in state from the one before, so each must
    // change what is shown.
    const Case cases[] = {
        {statusJson(0, 1), "[" + activityJson("copying") + "]", IconState::attention},
        {statusJson(2, 0), "[]", IconState::working},
        {statusJson(0, 0), "[" + activityJson("copying") + "]", IconState::working},
        {statusJson(0, 0), "[]", IconState::idle},
    };
    for (const Case& c : cases) {
        engine_.route("GET /v1/status", 200, c.status);
        engine_.route("GET /v1/activity", 200, R"({"working":)" + c.activity + "}");
        pass();
        EXPECT_EQ(menuBar().shown()->first, c.state) << c.status;
    }
}

TEST_F(MenuBarTest, AnActionsNoteStaysWhileItRunsAndGoesAtTheFirstReachablePassAfter)
{
    pass([&] { menuBar().start(); });
    menuBar().menuWillOpen();
    // Opening has already begun a pass; waiting here keeps its end from being mistaken for one
    // that follows the action.
    pass();
    // Holding the stop reply keeps the action busy while the lines below look at it.
    pindrel::test::HeldReply stop(pindrel::test::ScriptedReply{pindrel::test::FakeEngine::reply(200, agentJson())});
    engine_.route("POST /v1/agent/stop", stop.handler());
    menuBar().trigger(MenuAction::stopEngine);
    EXPECT_TRUE(menuBar().busy());
    EXPECT_EQ(menuBar().note(), "Stopping…");
    EXPECT_EQ(menuBar().rows().at(1).text, "Stopping…"); // the open menu shows it at once

    menuBar().trigger(MenuAction::restartEngine); // a second action while busy does nothing
    pass();                                       // reachable, but the action is busy: the note stays
    EXPECT_EQ(menuBar().note(), "Stopping…");

    stop.release();
    ASSERT_TRUE(eventually([&] { return !menuBar().busy(); }));
    // A second wait, because the note outlives the action: it goes when a pass that follows finds
    // the engine reachable.
    ASSERT_TRUE(eventually([&] { return !menuBar().note().has_value(); }));
    EXPECT_EQ(engine_.count("POST /v1/agent/stop"), 1);
    // The restart asked for while busy was dropped, not put off until the stop had ended.
    EXPECT_EQ(engine_.count("POST /v1/agent/restart"), 0);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(StopMark(stopMarkPath()).stands()) << "the window's monitor must leave it stopped";
}

TEST_F(MenuBarTest, AnEngineRefusalIsReportedAndFollowedByAPass)
{
    engine_.route("POST /v1/agent/restart", 409,
                  R"({"code":"not_managed","message":"The engine is not run by its login agent.","recoverable":false})");
    pass([&] { menuBar().start(); });
    // Watches for the pass the action starts by itself; the test calls no refresh.
    QSignalSpy finished(&menuBar(), &MenuBar::passFinished);
    menuBar().trigger(MenuAction::restartEngine);
    EXPECT_EQ(menuBar().note(), "Restarting. systemd holds this for up to thirty seconds.");
    ASSERT_TRUE(finished.wait(pindrel::test::kWaitLimitMs));
    // Already filled when the pass ends, since the report comes before the pass.
    EXPECT_EQ(reports_, std::vector<std::string>{"The engine is not run by its login agent."});
    EXPECT_FALSE(menuBar().note());
}

TEST_F(MenuBarTest, RunDueSweepsWithTheManualTriggerAndRefreshes)
{
    engine_.route("POST /v1/schedules/sweep", 500, R"({"code":"x","message":"no","recoverable":true})");
    pass([&] { menuBar().start(); });
    pass([&] { menuBar().trigger(MenuAction::runDue); });
    // The query is part of the counted text, so a sweep without the manual trigger would not
    // count.
    EXPECT_EQ(engine_.count("POST /v1/schedules/sweep?trigger=manual"), 1);
    EXPECT_TRUE(reports_.empty()); // a failed sweep shows nothing
    EXPECT_FALSE(menuBar().busy());
}

TEST_F(MenuBarTest, ReplacedExecutableEndsTheProgramAtTheSecondPassThatSeesIt)
{
    pass([&] { menuBar().start(); });
    // Written beside the old file and moved over it, so the path never goes missing and the stamp
    // changes in one step.
    const std::string next = executable_ + ".new";
    std::ofstream(next) << "build two, longer";
    ASSERT_EQ(std::rename(next.c_str(), executable_.c_str()), 0);

    pass(); // the first pass that sees the new file does nothing special
    EXPECT_TRUE(exits_.empty());
    // Taken after the first differing pass, which still read the engine as usual.
    const int reads = engine_.count("GET /v1/status");
    // Called directly instead of through pass(): the exit is asked for before refresh returns, so
    // there is nothing to wait for.
    menuBar().refresh();
    EXPECT_EQ(exits_, std::vector<int>{1});
    EXPECT_EQ(engine_.count("GET /v1/status"), reads); // before reading the engine
}

TEST_F(MenuBarTest, RestartingTheApplicationQuitsItWaitsAndOpensItAgain)
{
    app_->running = true;
    pass([&] { menuBar().start(); });
    menuBar().menuWillOpen();
    pass();
    // The restart row is offered here with the application running, which is why running is set
    // before the launch.
    ASSERT_NE(std::find_if(menuBar().rows().begin(), menuBar().rows().end(),
                           [](const MenuRow& r) { return r.text == "Restart Pindrel"; }),
              menuBar().rows().end());

    QSignalSpy finished(&menuBar(), &MenuBar::passFinished);
    menuBar().trigger(MenuAction::restartApp);
    EXPECT_EQ(menuBar().note(), "Restarting Pindrel…");
    ASSERT_TRUE(eventually([&] { return !menuBar().busy(); }));
    ASSERT_TRUE(finished.wait(pindrel::test::kWaitLimitMs));
    EXPECT_EQ(app_->quitRequests, 1);
    // Derived from the bundle's place: up from LoginItems to the enclosing Pindrel.app, then down
    // to its executable.
    EXPECT_EQ(app_->opened, std::vector<std::string>{root() + "/Pindrel.app/Contents/MacOS/Pindrel"});
    EXPECT_FALSE(menuBar().note());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(MenuBarTest, RestartingTheApplicationReportsEachWayItFails)
{
    app_->running = true;
    // The application takes the request to quit but keeps running, so the restart has to give up.
    app_->quits = false;
    pass([&] { menuBar().start(); });
    menuBar().trigger(MenuAction::restartApp);
    // Asked again every 200 ms until the 300 ms it is given are up.
    for (int look = 0; look < 2; ++look) {
        // The action sets its alarm in its own time. Advancing before that would move the clock
        // without bringing this alarm any closer.
        ASSERT_TRUE(eventually([&] { return nextAlarm() == 200ms; }));
        EXPECT_TRUE(reports_.empty());
        clock_->advance(200ms);
    }
    ASSERT_TRUE(eventually([&] { return !reports_.empty(); }));
    EXPECT_EQ(reports_.back(), "Pindrel did not quit. It may be asking about unsaved work.");
    // An application that did not quit is not opened a second time, and the action ends with its
    // note cleared.
    EXPECT_TRUE(app_->opened.empty());
    EXPECT_TRUE(app_->running);
    EXPECT_FALSE(menuBar().busy());
    EXPECT_FALSE(menuBar().note());

    // Now quitting works and opening fails, which needs a different text, since the application is
    // gone. The reason given by the opener is added after the colon.
    app_->quits = true;
    app_->openFailure = "No such file or directory";
    menuBar().trigger(MenuAction::restartApp);
    ASSERT_TRUE(eventually([&] { return reports_.size() == 2; }));
    EXPECT_EQ(reports_.back(), "Pindrel quit and would not open again: No such file or directory");
}

TEST_F(MenuBarTest, OutsideAnApplicationBundleThereIsNothingToOpenOrRestart)
{
    MenuBarSetup setup;
    setup.client = engine_.client();
    setup.app = app_;
    // Directly under the temporary folder, so there is no enclosing application to derive a path
    // from.
    setup.bundle = root() + "/PindrelMenuBar.app"; // not inside an .app
    setup.stopMarkPath = stopMarkPath();
    setup.report = [this](const QString& text, std::function<void()> closed) {
        reports_.push_back(text.toStdString());
        closed();
    };
    MenuBar loose(std::move(setup), notifier_);
    loose.trigger(MenuAction::openApp);
    loose.trigger(MenuAction::restartApp);
    // Lets the background work end and then delivers what it queued, so that the empty list and
    // the single report are final.
    ASSERT_TRUE(pindrel::test::waitForEngineWork());
    QCoreApplication::processEvents();
    EXPECT_TRUE(app_->opened.empty());
    EXPECT_EQ(reports_, std::vector<std::string>{"Pindrel could not be found on this computer."});
    EXPECT_FALSE(loose.busy());
}

TEST_F(MenuBarTest, AClickOnANotificationAndOpenPindrelOpenTheApplication)
{
    // Called just to build the menu bar, as nothing would be listening to the click otherwise.
    menuBar();
    center_.click();
    menuBar().trigger(MenuAction::openApp);
    // The list can be filled from another thread, so it is read under the application's lock. The
    // two entries are the click's and the menu action's.
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(app_->mutex);
        return app_->opened.size() == 2;
    }));
    menuBar().trigger(MenuAction::quit);
    // Checked without a wait, since the quit callback runs before trigger returns.
    EXPECT_EQ(quits_, 1);
}
