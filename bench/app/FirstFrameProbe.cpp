// One start of the application's window, measured from the inside: builds the window through its composition
// root against the engine on the socket given and prints its first frame (FirstFrame.h).
#include "FirstFrame.h"
#include "app/AppWindow.h"
#include "app/ProcessStart.h"
#include "features/shell/root/ScreenModules.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <csignal>
#include <memory>

Q_IMPORT_QML_PLUGIN(Pindrel_AppPlugin)

int main(int argc, char** argv)
{
    pindrel::prepareWindowProcess();
    std::signal(SIGPIPE, SIG_IGN);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: first_frame_probe <socket>\n");
        return 2;
    }
    QTemporaryDir dir;
    pindrel::AppWindow window(pindrel::DaemonClient(args[1].toStdString()),
                              std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
    if (!window.show())
        return 1;
    pindrel::bench::reportOnFirstFrame(window.window());
    return app.exec();
}
