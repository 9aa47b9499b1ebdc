// The real program against the real stand-in engine: a few refresh passes, a test notification carried
// from the engine to the desktop's notification service, and no error output.
#include "client/core/DaemonClient.h"
#include "client/notifications/NotificationRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/status/StatusRoutes.h"
#include "menubar/menu/MenuBar.h"
#include "platform/paths/Paths.h"
#include "tests/engine/EngineProcess.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/support/WaitLimit.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::menubar;
using namespace pindrel::menubar::test;
using namespace std::chrono_literals;
using pindrel::test::EngineProcess;

namespace {

int passesIn(const QString& errors) { return static_cast<int>(errors.count(QStringLiteral("refresh pass:"))); }

} // namespace

TEST(ProgramRun, RefreshesDeliversATestNoticeAndSaysNothingElse)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    QDBusConnection serverBus = bus.connect();
    FakeNotificationServer server(serverBus);
    EngineProcess engine;
    ASSERT_TRUE(engine.startAtHome());
    const DaemonProject project = createProject(engine.client(), "Billing");

    QProcessEnvironment env = engine.environment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "pindrel.menubar.debug=true");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PINDREL_MENUBAR_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(pindrel::test::kWaitLimitMs));
    QString errors;
    const auto read = [&] {
        errors += QString::fromUtf8(program.readAllStandardError());
        return errors;
    };

    // The first pass runs at once and reports the notification channel, so the engine can take a test.
    ASSERT_TRUE(eventually([&] { return passesIn(read()) >= 1; })) << errors.toStdString();
    EXPECT_TRUE(serverBus.interface()->isServiceRegistered(QString::fromLatin1(platform::kMenuBarLabel)).value());
    // As the notifications screen does: save the settings, then ask for a test.
    NotificationSettings wanted = NotificationSettings::unset();
    wanted.enabled = true;
    saveNotifications(engine.client(), project.id, wanted);
    testNotifications(engine.client(), project.id);

    ASSERT_TRUE(eventually([&] { return passesIn(read()) >= 3 && !server.received.empty(); }))
        << errors.toStdString();
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].summary, "Test notification");
    EXPECT_EQ(server.received[0].body, "Billing\nNotifications from Pindrel arrive here.");
    EXPECT_TRUE(server.received[0].hints.value("suppress-sound").toBool());

    const NotificationSettings settings = notifications(engine.client(), project.id);
    EXPECT_TRUE(settings.testedAt.has_value());
    EXPECT_FALSE(settings.testError.has_value());
    EXPECT_EQ(settings.channel.authorization, "authorized");

    program.terminate();
    program.waitForFinished(pindrel::test::kWaitLimitMs);
    read();
    // Nothing but the pass lines and the one line saying the desktop has no tray.
    for (const QString& line : errors.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith("pindrel.menubar: refresh pass:") ||
                    line == "PindrelMenuBar: the desktop has no system tray, so the icon cannot show; notices are "
                            "still delivered.")
            << line.toStdString();
    EXPECT_EQ(errors.count("no system tray"), 1);
}

TEST(ProgramRun, TheOpenMenuFollowsTheRealEngine)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.startAtHome());
    RecordingCenter center;
    Notifier notifier(engine.client(), center);
    MenuBarSetup setup;
    setup.client = engine.client();
    setup.app = std::make_shared<RecordingApp>();
    setup.runningBuild = "0.1.0 (1)";
    setup.engineUnitPath = engine.home() + "/.config/systemd/user/org.pindrel.desktop.engine.service";
    MenuBar menuBar(std::move(setup), notifier);
    QSignalSpy rebuilt(&menuBar, &MenuBar::menuRebuilt);
    menuBar.start();
    menuBar.menuWillOpen();
    ASSERT_EQ(rebuilt.count(), 1); // at once, from the stored snapshot
    EXPECT_EQ(menuBar.rows().front().text, "Engine not running");

    // Each pass rebuilds the open menu: the 1-second cadence brings at least two more.
    ASSERT_TRUE(eventually([&] { return rebuilt.count() >= 3; }));
    const std::vector<MenuRow>& rows = menuBar.rows();
    EXPECT_EQ(rows.front().text, "Idle");
    const auto has = [&](const std::string& text) {
        return std::any_of(rows.begin(), rows.end(), [&](const MenuRow& r) { return r.text == text; });
    };
    EXPECT_TRUE(has("Restart the engine"));
    EXPECT_TRUE(has("Stop the engine"));
    EXPECT_TRUE(has("Engine " + status(engine.client()).version));
    EXPECT_TRUE(has("Update installed (unknown build) — this icon restarts shortly")); // no bundle here
    EXPECT_EQ(center.posted.size(), 0u);
}
