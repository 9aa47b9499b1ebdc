// The application's window opened on one snapshot run, for live_run_bench: the application's own run (its
// start, its choice of scene graph, its composition root against the engine at the default place, its settings
// where the bench put them), with the run opened as change capture opens a copy it started. At its first frame
// it says on standard output which scene graph draws it: "scenegraph software" or "scenegraph OpenGL".
#include "app/AppWindow.h"
#include "app/ApplicationRun.h"
#include "features/shell/root/RootModel.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2 || std::strlen(argv[1]) == 0) {
        std::fprintf(stderr, "usage: live_run_window <snapshot run id>\n");
        return 2;
    }
    const QString run = QString::fromLocal8Bit(argv[1]);
    return pindrel::runApplication(argc, argv, {QStringLiteral(PINDREL_SHORT_VERSION), QStringLiteral("bench"),
                                                [run](pindrel::AppWindow& window) {
                                                    window.root().openSnapshot(run);
                                                    QQuickWindow* shown = window.window();
                                                    QObject::connect(shown, &QQuickWindow::frameSwapped, shown, [shown] {
                                                        const bool software = shown->rendererInterface()->graphicsApi()
                                                            == QSGRendererInterface::Software;
                                                        std::printf("scenegraph %s\n", software ? "software" : "OpenGL");
                                                        std::fflush(stdout);
                                                    }, Qt::SingleShotConnection);
                                                }});
}
