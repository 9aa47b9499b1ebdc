// The application's entry: one window per session, wired by the composition root.
#include "app/AppWindow.h"
#include "app/ProcessStart.h"
#include "app/SingleInstance.h"
#include "features/shell/root/AppVersion.h"
#include "platform/process/ChildrenEndingWithUs.h"

#include <QApplication>
#include <QQuickStyle>

#include <chrono>
#include <csignal>

int main(int argc, char** argv)
{
    pindrel::prepareWindowProcess();
    std::signal(SIGPIPE, SIG_IGN);
    // Widgets for the file dialog where the desktop offers none; the window itself is Qt Quick.
    QApplication app(argc, argv);
    QGuiApplication::setOrganizationDomain(QStringLiteral("pindrel.org"));
    QGuiApplication::setApplicationName(QStringLiteral("Pindrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pindrel.desktop"));
    pindrel::setApplicationVersion(QStringLiteral(PINDREL_SHORT_VERSION), QStringLiteral(PINDREL_BUILD));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    pindrel::SingleInstance instance;
    if (instance.claim() == pindrel::SingleInstance::Claim::anotherRuns)
        return 0;

    pindrel::AppWindow window{pindrel::DaemonClient()};
    QObject::connect(&instance, &pindrel::SingleInstance::raiseRequested, &window, &pindrel::AppWindow::raise);
    QObject::connect(&instance, &pindrel::SingleInstance::quitRequested, &window, &pindrel::AppWindow::close);
    if (!window.show())
        return 1;
    const int status = app.exec();
    // An engine we started stops with us: asked first, so that it ends its work in order.
    pindrel::platform::stopChildrenEndingWithUs(std::chrono::seconds(5));
    return status;
}
