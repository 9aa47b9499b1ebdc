// The notifications model against the real stand-in engine and the real tray program on a private session
// bus with a fake notification server: settings saved, a test notice delivered and proved.
#include "client/notifications/NotificationRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/status/StatusRoutes.h"
#include "features/notifications/model/NotificationsModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

/// Reads the project's settings straight from the engine, at most every 100 ms, until `holds` says yes.
template <class Holds>
bool engineSettle(const EngineProcess& engine, const std::string& project, Holds holds)
{
    QElapsedTimer since;
    bool held = false;
    return waitUntil([&] {
        if (!held && (!since.isValid() || since.elapsed() >= 100)) {
            since.start();
            held = holds(notifications(engine.client(), project));
        }
        return held;
    });
}

TEST(NotificationsEndToEnd, SavedSettingsAndATestDeliveredThroughTheTrayProgram)
{
    menubar::test::PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    QDBusConnection serverBus = bus.connect();
    menubar::test::FakeNotificationServer server(serverBus);
    EngineProcess engine;
    ASSERT_TRUE(engine.startAtHome());
    const DaemonProject project = createProject(engine.client(), "Billing");

    NotificationsModel model;
    model.setClient(engine.client());
    model.setProject(QString::fromStdString(project.id));
    // The model's 15 s patience runs on this clock, so a slow machine cannot run it out.
    const auto clock = std::make_shared<FakeClock>();
    model.setClock(clock);
    QSignalSpy loads(&model, &NotificationsModel::loadFinished);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return loads.count() > 0; }));
    ASSERT_TRUE(model.loaded());
    EXPECT_FALSE(model.channelRunning());

    // Without the tray program the engine refuses the test: no text, the channel shows as not running.
    model.setEnabled(true);
    model.toggle(QStringLiteral("comparison"));
    QSignalSpy tests(&model, &NotificationsModel::testFinished);
    model.test();
    ASSERT_TRUE(waitUntil([&] { return tests.count() == 1 && loads.count() == 2; }));
    EXPECT_EQ(model.errorText(), "");
    EXPECT_FALSE(model.canTest());
    EXPECT_EQ(model.events(), QStringList({"comparison"})) << "the test saved the edits first";

    QProcessEnvironment env = engine.environment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(PINDREL_MENUBAR_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(pindrel::test::kWaitLimitMs));
    ASSERT_TRUE(engineSettle(engine, project.id, [](const NotificationSettings& s) { return s.channel.running; }));
    model.load();
    ASSERT_TRUE(waitUntil([&] { return loads.count() == 3; }));
    ASSERT_TRUE(model.channelRunning());
    EXPECT_EQ(model.delivery(), notificationtext::Line());

    const std::optional<Timestamp> refused = notifications(engine.client(), project.id).testedAt;
    model.test();
    ASSERT_TRUE(engineSettle(engine, project.id,
                             [&](const NotificationSettings& s) { return s.testedAt && s.testedAt != refused; }));
    // The tray program has reported: the model's next re-read finds it.
    ASSERT_TRUE(waitForEngineWork());
    clock->advance(NotificationsModel::kTestStep);
    ASSERT_TRUE(waitUntil([&] { return tests.count() == 2; }));
    EXPECT_EQ(model.noteText(), "A test notification was delivered to the notification area.");
    EXPECT_EQ(model.errorText(), "");
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].summary, "Test notification");
    EXPECT_TRUE(model.proof().text.startsWith("Proved on ")) << model.proof().text.toStdString();

    program.terminate();
    program.waitForFinished(pindrel::test::kWaitLimitMs);
}

} // namespace
} // namespace pindrel::test
