/*
 * Checks desktop notifications over D-Bus against a fake server on a private bus, so the user's
 * own session is not touched. A test connects the notification center and the server separately,
 * and calls travel between them as real bus messages. Answers come back through callbacks, which
 * the fixture turns into plain return values by running the event loop until they arrive. What the
 * server received, or the activated signal the center emits, is then compared.
 */
#include "menubar/notices/FreedesktopNotifications.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/support/WaitLimit.h"

#include <QDBusPendingCall>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel::menubar;
using namespace pindrel::menubar::test;

namespace {

class FreedesktopTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the bus
    // being up.
    void SetUp() override { ASSERT_TRUE(bus_.ok()) << "dbus-daemon did not start"; }

    Permission permission(FreedesktopNotifications& center)
    {
        // Stays empty until the callback runs, which tells no answer yet apart from every real
        // answer.
        std::optional<Permission> answer;
        center.permission([&](Permission p) { answer = p; });
        EXPECT_TRUE(eventually([&] { return answer.has_value(); }));
        // If the wait ran out, the failure is already recorded and the caller still gets a value
        // to go on with.
        return answer.value_or(Permission::other);
    }

    std::optional<QString> post(FreedesktopNotifications& center, const NotificationRequest& request)
    {
        // The outer optional says whether the callback ran, the inner one whether posting failed.
        // A callback with no failure therefore gives a filled outer and an empty inner, which is
        // success.
        std::optional<std::optional<QString>> result;
        center.post(request, [&](std::optional<QString> failure) { result = failure; });
        EXPECT_TRUE(eventually([&] { return result.has_value(); }));
        return result.value_or(QStringLiteral("no answer"));
    }

    // Title, subtitle and body carry markup characters on purpose, so missing or needless escaping
    // shows in the received text.
    static NotificationRequest request()
    {
        NotificationRequest r;
        r.identifier = QStringLiteral("pindrel-notice-1");
        r.title = QStringLiteral("Orders <drifted>");
        r.subtitle = QStringLiteral("Billing & Co");
        r.body = QStringLiteral("3 rows <b>differ</b>");
        r.sound = false;
        return r;
    }

    PrivateBus bus_;
};

} // namespace

TEST_F(FreedesktopTest, AServiceThatAnswersAllowsNotificationsAndNoneDoesNot)
{
    FreedesktopNotifications center(bus_.connect());
    EXPECT_EQ(permission(center), Permission::denied);
    // The same center is asked again once the service exists, so a denial must not be remembered.
    FakeNotificationServer server(bus_.connect());
    EXPECT_EQ(permission(center), Permission::authorized);

    // A connection under a name that was never opened is not connected, so posting has to fail
    // with its own text and still call back.
    FreedesktopNotifications noBus(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_EQ(permission(noBus), Permission::denied);
    EXPECT_EQ(post(noBus, request()), QStringLiteral("there is no session bus"));
}

TEST_F(FreedesktopTest, PostsEngineTextEscapedWhereTheServiceReadsMarkup)
{
    FakeNotificationServer server(bus_.connect());
    // Installed: the desktop entry's name, and the entry as the hint the desktop files them under.
    FreedesktopNotifications center(bus_.connect(), pindrel::TrayIdentity{"Pindrel", "org.pindrel.desktop"});
    // Permission is asked before posting here; the body below is expected escaped for this server.
    ASSERT_EQ(permission(center), Permission::authorized);
    EXPECT_EQ(post(center, request()), std::nullopt);
    ASSERT_EQ(server.received.size(), 1u);
    const ReceivedNotification& n = server.received[0];
    EXPECT_EQ(n.application, "Pindrel");
    EXPECT_EQ(n.hints.value("desktop-entry").toString(), "org.pindrel.desktop");
    EXPECT_EQ(n.summary, "Orders <drifted>"); // the summary is plain text to every service
    // Subtitle and body are joined by a line break and both escaped: "&" becomes "&amp;" and "<b>"
    // becomes "&lt;b&gt;".
    EXPECT_EQ(n.body, "Billing &amp; Co\n3 rows &lt;b&gt;differ&lt;/b&gt;");
    EXPECT_EQ(n.actions, (QStringList{"default", "Open Pindrel"}));
    EXPECT_EQ(n.hints.value("suppress-sound").toBool(), true);

    // Points at a server local to the block below, so its uses have to stay inside that block.
    FakeNotificationServer* plainServer = nullptr;
    {
        // A second bus, because a well-known name has one owner per bus and the first server holds
        // it on bus_.
        PrivateBus other;
        ASSERT_TRUE(other.ok());
        // Lists the body capability without markup, so the text must arrive unescaped.
        FakeNotificationServer plain(other.connect(), {"body"});
        plainServer = &plain;
        FreedesktopNotifications plainCenter(other.connect(), pindrel::TrayIdentity{});
        ASSERT_EQ(permission(plainCenter), Permission::authorized);
        NotificationRequest loud = request();
        loud.sound = true;
        EXPECT_EQ(post(plainCenter, loud), std::nullopt);
        ASSERT_EQ(plainServer->received.size(), 1u);
        EXPECT_EQ(plainServer->received[0].body, "Billing & Co\n3 rows <b>differ</b>");
        EXPECT_EQ(plainServer->received[0].hints.value("suppress-sound").toBool(), false);
        // From a build folder: the built-in name and no entry to name.
        EXPECT_EQ(plainServer->received[0].application, pindrel::TrayIdentity::kBuiltInName);
        EXPECT_FALSE(plainServer->received[0].hints.contains("desktop-entry"));
    }
}

TEST_F(FreedesktopTest, ARefusalGivesTheServicesReason)
{
    FakeNotificationServer server(bus_.connect());
    server.refuse = QStringLiteral("Too many notifications");
    // No permission is asked for first: post works on its own and passes on the server's error
    // text.
    FreedesktopNotifications center(bus_.connect());
    EXPECT_EQ(post(center, request()), QStringLiteral("Too many notifications"));
}

TEST_F(FreedesktopTest, OnlyClicksOnItsOwnNotificationsCount)
{
    FakeNotificationServer server(bus_.connect());
    // Kept by name because the test sends its own call over the very connection the center listens
    // on, which is what makes the ordering below hold.
    const QDBusConnection centerBus = bus_.connect();
    FreedesktopNotifications center(centerBus);
    QSignalSpy activated(&center, &NotificationCenter::activated);
    ASSERT_EQ(post(center, request()), std::nullopt);

    server.click(7); // another program's notification
    // The server answers a call after the click it sent before it: once the answer is in, so is the click.
    const QDBusPendingCall after = centerBus.asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities")));
    ASSERT_TRUE(eventually([&] { return after.isFinished(); }));
    // The signal may have been queued for the center while the answer was being waited for; this
    // delivers it before the count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(activated.count(), 0);
    // 1 is the id of the notification posted above, the first this server handed out.
    server.click(1);
    EXPECT_TRUE(activated.wait(pindrel::test::kWaitLimitMs));
}
