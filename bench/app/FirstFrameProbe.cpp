// One start of a window, measured from the inside: prints "frame <resident kB> <peak kB>" when the first
// frame is drawn, then exits. "window <socket>" builds the application's window through its composition
// root against the engine on that socket; "bare" a bare Qt Quick window with one text.
#include "app/AppWindow.h"
#include "features/shell/root/ScreenModules.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <csignal>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Pindrel_AppPlugin)

namespace {

long statusField(const char* name)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qstrlen(name)).trimmed().split(' ').first().toLong();
    return -1;
}

void reportOnFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::printf("frame %ld %ld\n", statusField("VmRSS:"), statusField("VmHWM:"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("window")) {
        QTemporaryDir dir;
        pindrel::AppWindow window(pindrel::DaemonClient(args[2].toStdString()),
                                  std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
        if (!window.show())
            return 1;
        reportOnFirstFrame(window.window());
        return app.exec();
    }
    if (args.size() >= 2 && args[1] == QLatin1String("bare")) {
        QQmlApplicationEngine engine;
        engine.loadData("import QtQuick\nWindow { width: 1440; height: 940; visible: true; color: \"#101018\"\n"
                        "  Text { anchors.centerIn: parent; text: \"Pindrel\"; color: \"white\" } }\n");
        auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window)
            return 1;
        reportOnFirstFrame(window);
        return app.exec();
    }
    std::fprintf(stderr, "usage: first_frame_probe window <socket> | bare\n");
    return 2;
}
