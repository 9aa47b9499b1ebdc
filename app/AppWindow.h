#pragma once
// The composition root: builds the window's engine client, monitor, projects, theme and root model once,
// hands them to the window's views, and owns them for the window's life.

#include "client/core/DaemonClient.h"

#include <QObject>
#include <QSettings>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QTranslator;

namespace pindrel {

class AppCommands;
class AppearanceChoices;
class DesktopPortalAppearance;
class EngineHandle;
class ProjectSource;
class ProjectStore;
class RootModel;
class EngineMonitor;
struct EngineMonitorSetup;
class ProblemReporter;
class Updater;
class ThemeSettings;

class AppWindow : public QObject {
    Q_OBJECT
public:
    /// Builds everything and contacts nothing; `startMonitor` and `show` start the engine work.
    /// `settings` defaults to the application's own user defaults.
    explicit AppWindow(DaemonClient client, std::unique_ptr<QSettings> settings = nullptr, QObject* parent = nullptr);
    /// The monitor works with `monitor`'s supervisor, clock and places instead of the shipped ones (tests);
    /// its settings are the window's.
    AppWindow(DaemonClient client, std::unique_ptr<QSettings> settings, EngineMonitorSetup monitor);
    ~AppWindow() override;

    /// Starts the engine monitor, once: its first reading is under way while the views load.
    void startMonitor();
    /// Loads and shows the window, having started the monitor first where it had not, then starts the first
    /// load of the projects and the window's task that finishes an update left pending by the previous run.
    bool show();
    /// Brings the window to the front.
    void raise();
    /// Closes the window; the application ends with it.
    void close();

    QQuickWindow* window() const;
    RootModel& root() { return *root_; }
    EngineMonitor& monitor() { return *monitor_; }
    AppearanceChoices& appearance() { return *appearance_; }

private:
    DaemonClient client_;
    std::unique_ptr<EngineHandle> handle_;
    std::shared_ptr<QSettings> settings_;
    std::unique_ptr<ThemeSettings> themeSettings_;
    std::unique_ptr<DesktopPortalAppearance> system_;
    std::unique_ptr<Updater> updater_;
    std::unique_ptr<EngineMonitor> monitor_;
    std::unique_ptr<ProjectStore> store_;
    std::unique_ptr<ProjectSource> projects_;
    std::unique_ptr<RootModel> root_;
    std::unique_ptr<AppearanceChoices> appearance_;
    std::unique_ptr<AppCommands> commands_;
    std::unique_ptr<ProblemReporter> reporter_;
    std::unique_ptr<QTranslator> qtTexts_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    bool monitorStarted_ = false;
};

} // namespace pindrel
