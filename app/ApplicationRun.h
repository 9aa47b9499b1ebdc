#pragma once
// The application's whole run, from the process's first line to the engine children's stop: the entry calls it,
// and so do the benchmarks' window programs, so that what they measure is the application's own start.

#include <QString>

#include <functional>

namespace pindrel {

class AppWindow;

struct ApplicationStart {
    QString shortVersion; ///< as the build names it
    QString build;
    /// Runs once the window is shown, before the event loop.
    std::function<void(AppWindow&)> shown;
};

/// Prepares the process, makes the application object, chooses the scene graph, claims the one window of the
/// session, shows the window, runs the event loop and stops the engine children started. The process's exit
/// status.
int runApplication(int argc, char** argv, const ApplicationStart& start);

} // namespace pindrel
