// One start of the application's window, measured from the inside: builds the window through its composition
// root against the engine on the socket given and prints its first frame (FirstFrame.h). With `--widgets` the
// process is a QApplication, as the application's own entry makes it for its file dialog fallback.
#include "FirstFrame.h"
#include "app/AppWindow.h"
#include "app/ProcessStart.h"

#include <QApplication>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    pindrel::prepareWindowProcess();
    std::signal(SIGPIPE, SIG_IGN);
    const bool widgets = argc > 2 && std::strcmp(argv[2], "--widgets") == 0;
    std::unique_ptr<QGuiApplication> app;
    if (widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QStringList args = app->arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: first_frame_probe <socket> [--widgets]\n");
        return 2;
    }
    QTemporaryDir dir;
    pindrel::AppWindow window(pindrel::DaemonClient(args[1].toStdString()),
                              std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
    if (!window.show())
        return 1;
    pindrel::bench::reportOnFirstFrame(window.window());
    return app->exec();
}
