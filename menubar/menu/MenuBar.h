#pragma once
// The menu bar item's controller: the refresh loop (every 5 seconds, every second while the menu is
// open, one pass at a time), the icon's state, the tool tip, the menu's rows and the actions behind them.
// It holds no widget: the tray view shows what it says and hands it the user's choices.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "client/supervisor/StopMark.h"
#include "client/supervisor/SupervisorSetup.h"
#include "design/theme/Look.h"
#include "menubar/desktop/AppControl.h"
#include "menubar/engine/Engine.h"
#include "menubar/freshness/Freshness.h"
#include "menubar/icon/StatusIcon.h"
#include "menubar/menu/MenuContent.h"
#include "menubar/notices/Notifier.h"
#include "platform/process/AlarmClock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pindrel::menubar {

/// What the controller works with; the program fills it from the running bundle, tests point it elsewhere.
struct MenuBarSetup {
    DaemonClient client;
    std::shared_ptr<AppControl> app;
    /// The program's own executable (its stamp tells when it was replaced) and bundle.
    std::string executable;
    std::optional<std::string> bundle;
    /// The build that runs.
    std::string runningBuild;
    /// The engine's login agent unit.
    std::string engineUnitPath;
    /// Where the user's stop of the engine is left for the other programs.
    std::string stopMarkPath = StopMark::shippedPath();
    std::chrono::milliseconds closedInterval{5000};
    std::chrono::milliseconds openInterval{1000};
    /// The clock of the refresh loop and of a restart's wait for the application to quit.
    std::shared_ptr<AlarmClock> clock = std::make_shared<BootAlarmClock>();
    /// How long a restart of the application waits for it to quit.
    std::chrono::duration<double> appQuitWithin = std::chrono::seconds(15);
    std::function<Timestamp()> now = [] { return std::chrono::time_point_cast<std::chrono::microseconds>(
                                                 std::chrono::system_clock::now()); };
    /// Shows the failure alert; `closed` runs once the user dismissed it.
    std::function<void(const QString& text, std::function<void()> closed)> report;
    /// Ends the program (the "Hide this icon" action).
    std::function<void()> quit;
    /// Ends the program at once with a status (a newer build was installed).
    std::function<void(int)> exit;
};

IconState iconState(const EngineSnapshot& snapshot);

class MenuBar : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kReplacedLine =
        "pindrel: a newer build of the system tray item is installed; exiting so systemd starts it";

    MenuBar(MenuBarSetup setup, Notifier& notifier, QObject* parent = nullptr);

    /// Shows the not-running icon, runs the first pass at once and starts the 5-second loop.
    void start();
    void menuWillOpen();
    void menuDidClose();
    /// Builds the rows from what is known now, without a pass: the view sizes the menu before it opens.
    void prepareMenu() { rebuild(); }
    /// The system's appearance: the icon is drawn again when it changes.
    void setAppearance(Appearance appearance);
    void trigger(MenuAction action);

    /// Starts one refresh pass unless one is running.
    void refresh();

    const EngineSnapshot& snapshot() const { return snapshot_; }
    bool busy() const { return busy_; }
    const std::optional<std::string>& note() const { return note_; }
    bool menuOpen() const { return menuOpen_; }
    bool passRunning() const { return passRunning_; }
    const std::optional<std::pair<IconState, Appearance>>& shown() const { return shown_; }
    /// The rows of the menu as last built.
    const std::vector<MenuRow>& rows() const { return rows_; }

signals:
    void iconChanged(const pindrel::menubar::StatusIconImage& icon);
    void toolTipChanged(const QString& toolTip);
    /// The menu was rebuilt: its rows are `rows()`.
    void menuRebuilt();
    void passFinished();

private:
    struct Reading {
        EngineSnapshot snapshot;
        bool appRunning = false;
        bool managed = false;
        std::string installedBuild;
    };

    void apply(Reading reading);
    void finishPass();
    void show(IconState state);
    void redraw();
    void rebuild();
    void perform(std::string note, std::function<std::optional<std::string>(std::stop_token)> action);
    void report(const std::string& text, std::function<void()> closed = [] {});
    /// Ticks the refresh loop every `interval` from now on.
    void tickEvery(std::chrono::milliseconds interval);
    void runDue();
    void openApp();
    void restartApp();
    /// Opens the application again once it has quit; reports when it is still running at `deadline`.
    void awaitQuit(const std::string& executable, AlarmClock::TimePoint deadline, Outcome<bool> stillRunning);
    std::optional<std::string> appExecutable() const;
    /// The engine shipped with the application; none outside a bundle.
    std::optional<std::string> engineProgram() const;
    SupervisorSetup supervisorSetup() const;

    MenuBarSetup setup_;
    Engine engine_;
    Notifier& notifier_;
    Freshness freshness_;
    EngineJobs jobs_{this};
    std::chrono::milliseconds tickInterval_{};
    std::unique_ptr<Alarm> tick_;
    /// The next look at whether the application has quit, while a restart waits for it.
    std::unique_ptr<Alarm> quitCheck_;

    EngineSnapshot snapshot_ = EngineSnapshot::unreachable();
    bool menuOpen_ = false;
    bool busy_ = false;
    std::optional<std::string> note_;
    std::optional<std::pair<IconState, Appearance>> shown_;
    Appearance appearance_ = Appearance::light;
    bool passRunning_ = false;
    bool appRunning_ = false;
    bool managed_ = false;
    std::string installedBuild_;
    std::vector<MenuRow> rows_;
};

} // namespace pindrel::menubar
