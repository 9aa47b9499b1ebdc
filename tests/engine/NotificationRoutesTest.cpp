// The notification routes: a test's outcome is recorded for a project that never saved its settings, and
// the tray program's channel stops counting as running once its reports go stale.

#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"

#include "client/notifications/NotificationRoutes.h"
#include "client/projects/ProjectRoutes.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

TEST(NotificationRoutes, ATestIsRecordedWithoutSavedSettingsAndAStaleChannelStopsRunning)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const DaemonProject project = createProject(client, "Notices");

    // Nothing reported yet: no test can be delivered.
    EXPECT_FALSE(notifications(client, project.id).channel.running);
    EXPECT_EQ(refusal([&] { testNotifications(client, project.id); }), "menu_bar_not_running");

    reportNoticeChannel(client, "authorized");
    EXPECT_TRUE(notifications(client, project.id).channel.running);
    testNotifications(client, project.id);
    const auto waiting = waitingNotices(client);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].kind, "test");
    engine.advance(2s);
    settleNotice(client, waiting[0].id, std::string("The notification server refused it."));
    const NotificationSettings tested = notifications(client, project.id);
    ASSERT_TRUE(tested.testedAt);
    EXPECT_EQ(tested.testError, "The notification server refused it.");
    EXPECT_FALSE(tested.enabled) << "the rest stays as it was";

    // A delivered test clears the error.
    testNotifications(client, project.id);
    settleNotice(client, waitingNotices(client).at(0).id, std::nullopt);
    EXPECT_FALSE(notifications(client, project.id).testError);

    // The tray program stops reporting: after a while it no longer counts as running.
    engine.advance(60s);
    EXPECT_TRUE(notifications(client, project.id).channel.running);
    engine.advance(31s);
    EXPECT_FALSE(notifications(client, project.id).channel.running);
    EXPECT_EQ(refusal([&] { testNotifications(client, project.id); }), "menu_bar_not_running");
    reportNoticeChannel(client, "denied");
    const NotificationChannel back = notifications(client, project.id).channel;
    EXPECT_TRUE(back.running);
    EXPECT_EQ(back.authorization, "denied");
}

} // namespace
} // namespace pindrel::test
