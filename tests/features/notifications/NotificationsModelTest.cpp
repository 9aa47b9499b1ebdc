// The notifications model against a fake engine and a stepped clock: reads keep unsaved edits, saves, and
// every outcome of a test.
#include "features/notifications/model/NotificationsModel.h"
#include "features/notifications/text/NotificationsText.h"
#include "tests/features/notifications/NotificationsFake.h"
#include "tests/support/FakeClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// GoogleTest builds a new fixture for each test, so routes, counts and edits do not carry over.
// Members are destroyed in reverse order, which means the model goes before the clock and the
// engine it works with; keep it declared last.
class Notifications : public ::testing::Test {
protected:
    RouteEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    NotificationsModel model;
    Notifications()
    {
        model.setClient(engine.client());
        // The space in the name makes the request paths show that the project is percent-encoded,
        // as in "team%20a".
        model.setProject(QStringLiteral("team a"));
    }

    void SetUp() override { model.setClock(clock); }
    // True means that the read has ended, not that it succeeded: a 500 answer also gives true. The
    // spy is set up before the call so that the signal cannot be missed.
    bool load()
    {
        QSignalSpy done(&model, &NotificationsModel::loadFinished);
        model.load();
        return waitUntil([&] { return done.count() > 0; });
    }
    int reads() const { return engine.count("GET /v1/notifications?project=team%20a"); }
    /// Starts a test and steps the clock a second at a time until it ends; the seconds it took.
    int runTest()
    {
        QSignalSpy done(&model, &NotificationsModel::testFinished);
        model.test();
        int seconds = 0;
        // The limit of 30 steps is twice the model's 15 seconds of patience, so a test that never
        // ends fails instead of looping forever.
        while (done.count() == 0 && seconds < 30) {
            // Each step waits for the read before it to end and its next wait to be armed.
            if (!waitUntil([&] { return done.count() > 0 || clock->pendingAlarms() > 0; }))
                break;
            // The wait may have ended because the test finished rather than because an alarm was
            // armed. Stepping on would then add a second that the test did not take.
            if (done.count() > 0)
                break;
            clock->advance(1s);
            ++seconds;
        }
        // Also reached when a wait gave up or the steps ran out, and this is where such a run is
        // reported as a failure.
        EXPECT_TRUE(waitUntil([&] { return done.count() > 0; }));
        return seconds;
    }
};

TEST_F(Notifications, AReloadKeepsUnsavedEditsUntilTheyAreSaved)
{
    routeRead(engine, settings());
    ASSERT_TRUE(load());
    EXPECT_TRUE(model.loaded());
    model.toggle(QStringLiteral("snapshot"));
    model.setSendWhen(QStringLiteral("always"));

    NotificationSettings changed = settings();
    // One untouched field and one edited field change on the engine's side, so the same reload
    // shows both rules: enabled follows the engine, the events keep the user's choice.
    changed.enabled = false;
    changed.events = {"schedule"};
    routeRead(engine, changed);
    ASSERT_TRUE(load());
    // The engine's change of a field the user did not touch shows; the edited ones stay.
    EXPECT_FALSE(model.enabled());
    // "snapshot" was switched on last but stands between the other two, so the list follows a
    // fixed order and not the order of the clicks.
    EXPECT_EQ(model.events(), QStringList({"comparison", "snapshot", "cdc"}));
    EXPECT_EQ(model.sendWhen(), "always");

    // What was sent is exactly the screen's settings; once saved, reads show the engine's copy again.
    NotificationSettings saved = changed;
    saved.events = {"comparison", "snapshot", "cdc"};
    saved.sendWhen = "always";
    routeSave(engine, saved);
    QSignalSpy savedSpy(&model, &NotificationsModel::saveFinished);
    model.save();
    // Busy must hold as soon as save() returns, before any answer has come in.
    EXPECT_TRUE(model.busy());
    ASSERT_TRUE(waitUntil([&] { return savedSpy.count() > 0; }));
    EXPECT_FALSE(model.busy());
    EXPECT_EQ(model.noteText(), "Saved.");
    // The body has just these three fields; the channel's state is not sent back. The false for
    // enabled came from the reload, so the save carries the engine's newer value along with the
    // edits. Comparing parsed JSON keeps spacing and key order out of the check.
    EXPECT_EQ(engine.lastBody("PUT /v1/notifications"),
              json::Json::parse(R"({"enabled":false,"send_when":"always","events":["comparison","snapshot","cdc"]})"));
    // The read route deliberately answers with the settings from before the save. Seeing
    // "schedule" again proves that the saved edits no longer cover what the engine sends.
    routeRead(engine, changed);
    ASSERT_TRUE(load());
    EXPECT_EQ(model.events(), QStringList({"schedule"}));
    EXPECT_EQ(model.sendWhen(), "on_failure");
    EXPECT_EQ(model.noteText(), "Saved."); // a read never touches the note
}

TEST_F(Notifications, AFailedSaveKeepsTheEditsAndAFailedReadKeepsWhatIsShown)
{
    routeRead(engine, settings());
    ASSERT_TRUE(load());
    // "comparison" is on in the default settings, so this toggle removes it and leaves "cdc".
    model.toggle(QStringLiteral("comparison"));
    engine.route("PUT /v1/notifications", 400, rejection("bad_request", "Unknown event kind."));
    QSignalSpy savedSpy(&model, &NotificationsModel::saveFinished);
    model.save();
    ASSERT_TRUE(waitUntil([&] { return savedSpy.count() > 0; }));
    EXPECT_EQ(model.errorText(), "Unknown event kind.");
    EXPECT_EQ(model.noteText(), "");
    EXPECT_EQ(model.events(), QStringList({"cdc"}));

    // The edit is still unsaved at this point, so the failed read must keep both the edit and the
    // loaded state while showing its own error text.
    engine.route("GET /v1/notifications", 500, rejection("internal", "The state database is locked."));
    ASSERT_TRUE(load());
    EXPECT_EQ(model.errorText(), "The state database is locked.");
    EXPECT_EQ(model.events(), QStringList({"cdc"}));
    EXPECT_TRUE(model.loaded());
}

TEST_F(Notifications, ADeliveredTestEndsAtTheFirstReadThatShowsANewTestTime)
{
    NotificationSettings before = settings();
    before.testedAt = someTime(0);
    // The model has to know the old test time before the test starts, because a report is
    // recognised by a time that differs from it. That is why this read comes first and the newer
    // settings are routed only afterwards.
    routeRead(engine, before);
    ASSERT_TRUE(load());
    // A test saves the settings before it asks for the notice, so the save needs an answer even
    // though nothing was edited.
    routeSave(engine, before);
    engine.route("POST /v1/notifications/test", 204, "");
    NotificationSettings after = before;
    after.testedAt = someTime(5);
    // A new time with an empty error text is what counts as delivered; a text here would make it a
    // reported failure.
    after.testError = "";
    routeRead(engine, after);

    // The first read falls one second into the test and already shows the new time, so a single
    // step is enough.
    EXPECT_EQ(runTest(), 1);
    EXPECT_EQ(model.noteText(), "A test notification was delivered to the notification area.");
    EXPECT_EQ(model.errorText(), "");
    EXPECT_FALSE(model.busy());
    EXPECT_FALSE(model.testing());
    EXPECT_EQ(engine.count("POST /v1/notifications/test?project=team%20a"), 1);
}

TEST_F(Notifications, AReportedFailureShowsTheTrayProgramsReasonUnchanged)
{
    routeRead(engine, settings());
    ASSERT_TRUE(load());
    routeSave(engine, settings());
    engine.route("POST /v1/notifications/test", 204, "");
    NotificationSettings after = settings();
    after.testedAt = someTime(1); // never tested before, now tested
    after.testError = "The notification server refused the notice.";
    routeRead(engine, after);

    runTest();
    EXPECT_EQ(model.errorText(), "The notification server refused the notice.");
    EXPECT_EQ(model.noteText(), "");
    // Built from the model's own settings, so this also shows that the read which ended the test
    // was taken over.
    const auto proof = notificationtext::proofLine(model.settings());
    ASSERT_TRUE(proof);
    EXPECT_EQ(proof->text, "The last test did not arrive: The notification server refused the notice.");
}

TEST_F(Notifications, NoReportWithinFifteenSecondsTimesOut)
{
    NotificationSettings before = settings();
    before.testedAt = someTime(0);
    routeRead(engine, before);
    ASSERT_TRUE(load());
    routeSave(engine, before);
    engine.route("POST /v1/notifications/test", 204, "");
    const int readsBefore = reads();

    // The reads keep returning the old test time, and an unchanged time is no report. One read
    // follows each one-second step, and after the fifteenth the model gives up.
    EXPECT_EQ(runTest(), 15);
    EXPECT_EQ(model.errorText(), "The system tray item did not report the test notification within 15 seconds. "
                                 "Check that Pindrel's system tray item is running.");
    // The load at the start made a read of its own, which the earlier count takes out.
    EXPECT_EQ(reads() - readsBefore, 15);
    EXPECT_FALSE(model.busy());
    EXPECT_FALSE(model.testing());
}

TEST_F(Notifications, TheTrayProgramNotRunningShowsNoTextButTheReloadedChannel)
{
    routeRead(engine, settings());
    ASSERT_TRUE(load());
    routeSave(engine, settings());
    engine.route("POST /v1/notifications/test", 409,
                 rejection("menu_bar_not_running", "The menu bar item is not running."));
    // Routed after the first load, so the model can learn that the channel is down only from a
    // reload made in answer to the refusal.
    routeRead(engine, settings(false));
    QSignalSpy loads(&model, &NotificationsModel::loadFinished);
    // Starts as true so that the check below also fails if the signal never comes. The state is
    // read inside the handler because looking later could not tell whether the reload came before
    // the end of the test or after it.
    bool offeredWhenEnded = true;
    QObject::connect(&model, &NotificationsModel::testFinished, &model,
                     [&] { offeredWhenEnded = model.canTest() || model.channelRunning(); });
    runTest();
    EXPECT_FALSE(offeredWhenEnded) << "the test ends once the reload has brought the channel's state";
    ASSERT_TRUE(waitUntil([&] { return loads.count() > 0; }));
    EXPECT_EQ(model.errorText(), "");
    EXPECT_EQ(model.noteText(), "");
    EXPECT_FALSE(model.channelRunning());
    EXPECT_FALSE(model.canTest());
    EXPECT_EQ(model.testHelp(), "Pindrel's system tray item is not running, so nothing would deliver it");

    // The same refusal on the save step is handled alike; another refusal of the save sends no test.
    routeRead(engine, settings());
    // Brings the channel back to running, since the refusal before left the model unable to test.
    ASSERT_TRUE(load());
    engine.route("PUT /v1/notifications", 409, rejection("menu_bar_not_running", "Not running."));
    QSignalSpy reloads(&model, &NotificationsModel::loadFinished);
    runTest();
    // The refusal reloads the channel; that read lands before the next step, which it would otherwise race.
    ASSERT_TRUE(waitUntil([&] { return reloads.count() > 0; }));
    EXPECT_EQ(model.errorText(), "");
    engine.route("PUT /v1/notifications", 400, rejection("bad_request", "Unknown send_when."));
    // Taken just before the run, so an equal count afterwards shows that a refused save ends the
    // test before the notice is requested.
    const int tests = engine.count("POST /v1/notifications/test?project=team%20a");
    runTest();
    EXPECT_EQ(model.errorText(), "Unknown send_when.");
    EXPECT_EQ(engine.count("POST /v1/notifications/test?project=team%20a"), tests);
}

TEST_F(Notifications, TheRefreshLoopReadsEveryTwentySecondsUnlessBusy)
{
    routeRead(engine, settings());
    model.startRefresh();
    // The loop reads at once, without a step of the clock. Its next alarm must be armed before
    // time moves, or the 20 seconds would be counted from a later moment.
    ASSERT_TRUE(waitUntil([&] { return model.loaded() && clock->pendingAlarms() == 1; }));
    EXPECT_EQ(reads(), 1);
    // Stepping 19 seconds and then 1 pins the interval from both sides: no read just before 20,
    // one read at 20.
    clock->advance(19s);
    EXPECT_EQ(reads(), 1);
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return reads() == 2 && clock->pendingAlarms() == 1; }));

    // A save in flight skips the pass.
    routeSave(engine, settings());
    // This answer takes the place of the one above and is held back 500 ms, so the save is still
    // under way when the clock reaches the next pass.
    engine.route("PUT /v1/notifications", 200, settings().toJson().dump(), 500ms);
    model.save();
    clock->advance(20s);
    EXPECT_EQ(reads(), 2);
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
    // The skipped pass does not end the loop: it waits another 20 seconds and then makes the third
    // read.
    clock->advance(20s);
    ASSERT_TRUE(waitUntil([&] { return reads() == 3; }));
}

TEST(NotificationsText, TheDeliveryAndProofLines)
{
    // A stopped channel gives a danger line even though it is authorized, and the proof line stays
    // silent so that one problem is not reported twice.
    NotificationSettings s = settings(false);
    ASSERT_TRUE(notificationtext::deliveryLine(s.channel));
    EXPECT_EQ(notificationtext::deliveryLine(s.channel)->role, StatusRole::danger);
    EXPECT_FALSE(notificationtext::proofLine(s));

    s = settings(true, "denied");
    EXPECT_TRUE(notificationtext::deliveryLine(s.channel)->opensSettings);
    EXPECT_FALSE(notificationtext::proofLine(s));

    // Unlike a denied permission, an undecided one still gets a proof line, and both lines warn.
    s = settings(true, "not_determined");
    EXPECT_EQ(notificationtext::deliveryLine(s.channel)->role, StatusRole::warn);
    ASSERT_TRUE(notificationtext::proofLine(s));
    EXPECT_EQ(notificationtext::proofLine(s)->role, StatusRole::warn);

    // With the channel running and authorized there is no delivery line, and the proof line speaks
    // for the settings. It names notifications being off, then an empty event list, and with both
    // in order it reports the last test.
    s = settings();
    EXPECT_FALSE(notificationtext::deliveryLine(s.channel));
    s.enabled = false;
    EXPECT_EQ(notificationtext::proofLine(s)->text, "Notifications are off for this project. Nothing is sent.");
    s.enabled = true;
    s.events.clear();
    EXPECT_EQ(notificationtext::proofLine(s)->text, "No events are chosen, so nothing is sent.");
    s.events = {"cdc"};
    s.testedAt = someTime(0);
    s.testError = "";
    EXPECT_EQ(notificationtext::proofLine(s)->role, StatusRole::ok);
    // Just the start is compared, because the rest depends on the time of the test.
    EXPECT_TRUE(notificationtext::proofLine(s)->text.startsWith("Proved on "));
}

} // namespace
} // namespace pindrel::test
