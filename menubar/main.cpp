// PindrelMenuBar: the menu bar item. A tray icon for the engine's state, a menu of current work and
// controls, and the engine's notices as desktop notifications. It keeps running with no window.
#include "client/menubar/TrayIdentity.h"
#include "design/env/SystemAppearance.h"
#include "menubar/build/Build.h"
#include "menubar/desktop/AppControl.h"
#include "menubar/menu/MenuBar.h"
#include "menubar/menu/TrayView.h"
#include "menubar/notices/FreedesktopNotifications.h"
#include "menubar/notices/Notifier.h"
#include "platform/paths/Paths.h"
#include "platform/process/ChildrenEndingWithUs.h"
#include "platform/process/RunningBundle.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

/// False when another menu bar item holds the name; without a session bus the item runs unguarded.
bool claimBusName()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return true;
    const auto reply = bus.interface()->registerService(QString::fromLatin1(pindrel::platform::kMenuBarLabel),
                                                        QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    return !reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace pindrel;
    using namespace pindrel::menubar;
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    // Installed, the program goes by the application's desktop entry; from a build folder, by its own name.
    const TrayIdentity& identity = TrayIdentity::ofRunningProgram();
    QApplication::setApplicationName(identity.name);
    QApplication::setDesktopFileName(identity.desktopEntry.isEmpty() ? QString::fromLatin1(platform::kMenuBarLabel)
                                                                     : identity.desktopEntry);
    QApplication::setQuitOnLastWindowClosed(false);

    if (!claimBusName()) {
        std::fprintf(stderr, "PindrelMenuBar: another system tray item is already running.\n");
        return 0;
    }

    const std::string executable = platform::runningExecutablePath();
    const auto clock = std::make_shared<BootAlarmClock>();
    MenuBarSetup setup;
    setup.client = DaemonClient();
    setup.app = std::make_shared<SessionAppControl>();
    setup.executable = executable;
    setup.bundle = platform::bundleOf(executable);
    setup.runningBuild = describeBuild(std::string(PINDREL_SHORT_VERSION), std::string(PINDREL_BUILD));
    setup.engineUnitPath = platform::userUnitPath(platform::kEngineLabel);
    setup.clock = clock;
    setup.report = &TrayView::showAlert;
    setup.quit = [] { QCoreApplication::quit(); };
    setup.exit = [](int status) { std::_Exit(status); };

    FreedesktopNotifications center;
    Notifier notifier(DaemonClient(), center, clock);
    MenuBar controller(std::move(setup), notifier);
    TrayView view;
    view.attach(controller);

    DesktopPortalAppearance appearance;
    controller.setAppearance(appearance.appearance());
    QObject::connect(&appearance, &SystemAppearance::appearanceChanged, &controller,
                     [&] { controller.setAppearance(appearance.appearance()); });

    controller.start();
    if (!view.showIcon())
        std::fprintf(stderr, "PindrelMenuBar: the desktop has no system tray, so the icon cannot show; notices are "
                             "still delivered.\n");
    const int status = app.exec();
    // An engine this program started stops with it.
    platform::stopChildrenEndingWithUs(std::chrono::seconds(5));
    return status;
}
