#include "app/ApplicationRun.h"

#include "app/AppWindow.h"
#include "app/ProcessStart.h"
#include "app/SceneGraphChoice.h"
#include "app/SingleInstance.h"
#include "client/support/ApplicationVersion.h"
#include "platform/process/ChildrenEndingWithUs.h"

#include <QApplication>
#include <QQuickStyle>

#include <chrono>
#include <csignal>

namespace pindrel {

int runApplication(int argc, char** argv, const ApplicationStart& start)
{
    prepareWindowProcess();
    std::signal(SIGPIPE, SIG_IGN);
    // Widgets for the file dialog where the desktop offers none; the window itself is Qt Quick.
    QApplication app(argc, argv);
    QGuiApplication::setOrganizationDomain(QStringLiteral("pindrel.org"));
    QGuiApplication::setApplicationName(QStringLiteral("Pindrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pindrel.desktop"));
    setApplicationVersion(start.shortVersion, start.build);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Before the first window: where OpenGL draws on the CPU, Qt Quick's software backend draws the window.
    chooseSceneGraph();

    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::anotherRuns)
        return 0;

    AppWindow window{DaemonClient()};
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &AppWindow::raise);
    QObject::connect(&instance, &SingleInstance::quitRequested, &window, &AppWindow::close);
    // A window that did not load still stops the engine child its monitor may have started.
    int status = 1;
    if (window.show()) {
        if (start.shown)
            start.shown(window);
        status = app.exec();
    }
    // An engine we started stops with us: asked first, so that it ends its work in order.
    platform::stopChildrenEndingWithUs(std::chrono::seconds(5));
    return status;
}

} // namespace pindrel
