// One start of the application, measured from the inside: the application's own run (its start, its choice of
// scene graph, its composition root against the engine at the default place, its settings where the bench put
// them) with its moments printed (FirstFrame.h). Its content is the sidebar with the screen it opens on, the
// Overview of the active project, made once the project list is read; it has settled once the engine monitor's
// first reading has ended, and what the window says of the engine is known.
#include "FirstFrame.h"
#include "app/AppWindow.h"
#include "app/ApplicationRun.h"
#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/root/RootModel.h"

int main(int argc, char** argv)
{
    return pindrel::runApplication(argc, argv, {QStringLiteral(PINDREL_SHORT_VERSION), QStringLiteral("bench"),
                                                [](pindrel::AppWindow& app) {
                                                    new pindrel::bench::FrameMoments(
                                                        app.window(),
                                                        [&app] { return app.root().screen() == QLatin1String("overview"); },
                                                        [&app] { return app.monitor().stateKnown(); });
                                                }});
}
