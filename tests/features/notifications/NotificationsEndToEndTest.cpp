// The notifications model against the real stand-in engine and the real tray program on a private session
// bus with a fake notification server: settings saved, a test notice delivered and proved.
#include "client/notifications/NotificationRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/status/StatusRoutes.h"
#include "features/notifications/model/NotificationsModel.h"
#include "platform/paths/Paths.h"
#include "tests/menubar/PrivateBus.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

/// A temporary home with the stand-in engine on its default socket, where the tray program looks.
class EngineAtHome {
public:
    EngineAtHome()
    {
        QDir().mkpath(home());
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        engine_.setProcessEnvironment(environment());
        engine_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        engine_.start(QStringLiteral(PINDREL_ENGINE_BINARY), {});
    }
    ~EngineAtHome()
    {
        engine_.terminate();
        engine_.waitForFinished(10000);
    }
    QString home() const { return root_.path() + "/home"; }
    QString runtime() const { return root_.path() + "/run"; }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home());
        env.insert("PINDREL_STATE_DIR", root_.path() + "/state");
        env.insert("XDG_RUNTIME_DIR", runtime());
        return env;
    }
    DaemonClient client() const
    {
        return DaemonClient(home().toStdString() + "/.local/share/" + platform::kApplicationID + "/pindreld.sock", 5s);
    }
    bool answers() const
    {
        return waitUntil(
            [this] {
                try {
                    status(client());
                    return true;
                } catch (const std::exception&) {
                    return false;
                }
            },
            20000);
    }

private:
    QTemporaryDir root_;
    QProcess engine_;
};

TEST(NotificationsEndToEnd, SavedSettingsAndATestDeliveredThroughTheTrayProgram)
{
    menubar::test::PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    QDBusConnection serverBus = bus.connect();
    menubar::test::FakeNotificationServer server(serverBus);
    EngineAtHome engine;
    ASSERT_TRUE(engine.answers());
    const DaemonProject project = createProject(engine.client(), "Billing");

    NotificationsModel model(engine.client(), QString::fromStdString(project.id));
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
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(waitUntil(
        [&] {
            model.load();
            return model.channelRunning();
        },
        20000));
    EXPECT_EQ(model.delivery(), QVariantMap());

    model.test();
    ASSERT_TRUE(waitUntil([&] { return tests.count() == 2; }, 30000));
    EXPECT_EQ(model.noteText(), "A test notification was delivered to the notification area.");
    EXPECT_EQ(model.errorText(), "");
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].summary, "Test notification");
    EXPECT_TRUE(model.proof()["text"].toString().startsWith("Proved on ")) << model.proof()["text"].toString().toStdString();

    program.terminate();
    program.waitForFinished(5000);
}

} // namespace
} // namespace pindrel::test
