/*
 * Keeps the tray item's view of the engine current and carries out the user's menu choices. A pass
 * runs from refresh() through a job to apply(), waits for the notifier when the engine answered,
 * and ends in finishPass(), which signals the icon, tool tip and rows. Engine and application
 * calls run as jobs on captured copies, and their completions change the members. passRunning_
 * guards the pass and busy_ guards an engine control or application restart; they are independent,
 * so a pass may finish in the middle of an action. Listeners should be connected before start(),
 * which emits the first icon and tool tip.
 */
#include "menubar/menu/MenuBar.h"

#include "client/schedules/ScheduleRoutes.h"
#include "client/supervisor/DaemonSupervisor.h"
#include "menubar/build/Build.h"

#include <QLoggingCategory>
#include <QPointer>

#include <cstdio>

namespace pindrel::menubar {
namespace {

Q_LOGGING_CATEGORY(lcMenuBar, "pindrel.menubar", QtInfoMsg)

constexpr std::chrono::duration<double> kStartReadyTimeout = std::chrono::seconds(15);
// With the default wait of 15 seconds this gives at most about 75 looks (15000 / 200), fewer as
// each look takes time itself.
constexpr std::chrono::milliseconds kQuitPollStep{200};

} // namespace

// The first match wins, so order is priority: one stuck run beside two live ones gives attention,
// not working. An unreachable snapshot is settled before its counts are looked at.
IconState iconState(const EngineSnapshot& snapshot)
{
    if (!snapshot.reachable)
        return IconState::unreachable;
    if (snapshot.stuckRuns > 0)
        return IconState::attention;
    if (snapshot.liveRuns > 0 || !snapshot.working.empty())
        return IconState::working;
    return IconState::idle;
}

// The initialisers read setup_, since the parameter has been moved from, and so need setup_
// declared before them. installedBuild_ starts equal to the running build, so a menu built before
// the first pass announces no update.
MenuBar::MenuBar(MenuBarSetup setup, Notifier& notifier, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), engine_(setup_.client), notifier_(notifier),
      freshness_(setup_.executable), installedBuild_(setup_.runningBuild)
{
    // The notifier is only referenced here and may outlive this object, so the callback checks
    // that it still exists.
    notifier_.setOnOpen([self = QPointer<MenuBar>(this)] {
        if (self)
            self->openApp();
    });
}

void MenuBar::start()
{
    // Emitted directly, past the comparison in show(), so an icon goes out even if setAppearance()
    // has already shown this same pair.
    emit iconChanged(statusIcon(IconState::unreachable, appearance_));
    emit toolTipChanged(QStringLiteral("Pindrel"));
    refresh();
    tickEvery(setup_.closedInterval);
}

void MenuBar::menuWillOpen()
{
    // Set before the pass starts, because finishPass() rebuilds the rows only for an open menu.
    // The rebuild() below fills the menu from the last reading meanwhile.
    menuOpen_ = true;
    tickEvery(setup_.openInterval);
    refresh();
    rebuild();
}

void MenuBar::menuDidClose()
{
    menuOpen_ = false;
    tickEvery(setup_.closedInterval);
}

void MenuBar::tickEvery(std::chrono::milliseconds interval)
{
    // A tick while a pass runs is skipped by `refresh`; the next one comes an interval after it.
    tickInterval_ = interval;
    // The callback arms the next alarm before it refreshes, so the loop goes on even when
    // refresh() skips. Replacing tick_ also restarts the count: opening the menu puts the next
    // tick one second from then, whatever was left of the five.
    tick_ = setup_.clock->alarmAfter(interval, [this] {
        tickEvery(tickInterval_);
        refresh();
    });
}

void MenuBar::setAppearance(Appearance appearance)
{
    if (appearance == appearance_)
        return;
    // Stored first because show() reads it. Before the first pass this draws the unreachable icon,
    // the state snapshot_ starts in.
    appearance_ = appearance;
    redraw();
}

void MenuBar::refresh()
{
    // One pass at a time: a hung engine holds one pass, never a pile of them.
    if (passRunning_) {
        qCDebug(lcMenuBar) << "refresh skipped: a pass is running";
        return;
    }
    // Checked before passRunning_ is set, so this early return leaves no pass marked as running.
    // The line is flushed because setup_.exit may end the process without flushing streams, as
    // std::_Exit does.
    if (freshness_.replaced(fileStamp(freshness_.executable()))) {
        std::fprintf(stderr, "%s\n", kReplacedLine);
        std::fflush(stderr);
        setup_.exit(1);
        return;
    }
    passRunning_ = true;
    jobs_.run(
        [engine = engine_, app = setup_.app, unit = setup_.engineUnitPath,
         bundle = setup_.bundle](std::stop_token stop) {
            Reading r;
            r.snapshot = engine.read(stop);
            r.appRunning = app->isRunning();
            r.managed = DaemonSupervisor::launchAgentOwnsTheEngine(unit);
            r.installedBuild = bundle ? installedBuild(*bundle) : describeBuild(std::nullopt, std::nullopt);
            return r;
        },
        [this](Outcome<Reading> outcome) {
            // A failed job must still reach apply(): otherwise passRunning_ would stay true and
            // every later refresh would be skipped. The engine counts as unreachable, while the
            // other readings keep their last values.
            if (outcome.ok())
                apply(std::move(outcome.value()));
            else
                apply(Reading{EngineSnapshot::unreachable(), appRunning_, managed_, installedBuild_});
        });
}

void MenuBar::apply(Reading reading)
{
    snapshot_ = std::move(reading.snapshot);
    appRunning_ = reading.appRunning;
    managed_ = reading.managed;
    installedBuild_ = std::move(reading.installedBuild);
    // The pass stays open until the notifier calls back, so no second pass can start a delivery
    // meanwhile. An unreachable engine has no notices to fetch, and the pass ends at once.
    if (snapshot_.reachable)
        notifier_.deliver([self = QPointer<MenuBar>(this)] {
            if (self)
                self->finishPass();
        });
    else
        finishPass();
}

void MenuBar::finishPass()
{
    // The note stays while an action runs or the engine is down, so a pass that lands during a
    // restart does not wipe its text.
    if (snapshot_.reachable && !busy_)
        note_.reset();
    show(iconState(snapshot_));
    emit toolTipChanged(QStringLiteral("Pindrel — ") + QString::fromStdString(snapshot_.headline()));
    if (menuOpen_)
        rebuild();
    // Cleared before passFinished, so a listener may call refresh() from that signal and get a new
    // pass.
    passRunning_ = false;
    qCDebug(lcMenuBar).noquote() << "refresh pass:" << QString::fromStdString(snapshot_.headline());
    emit passFinished();
}

void MenuBar::show(IconState state)
{
    // State and appearance are compared together: an engine that stays idle sends no new icon with
    // each pass, but a switch of appearance does.
    const std::pair wanted{state, appearance_};
    if (shown_ == wanted)
        return;
    shown_ = wanted;
    emit iconChanged(statusIcon(state, appearance_));
}

void MenuBar::redraw()
{
    shown_.reset();
    show(iconState(snapshot_));
}

void MenuBar::rebuild()
{
    MenuInputs in;
    in.snapshot = snapshot_;
    in.busy = busy_;
    in.note = note_;
    in.appRunning = appRunning_;
    in.managed = managed_;
    in.runningBuild = setup_.runningBuild;
    in.installedBuild = installedBuild_;
    in.now = setup_.now();
    // Stored before the signal, because listeners fetch them through rows().
    rows_ = menuRows(in);
    emit menuRebuilt();
}

void MenuBar::trigger(MenuAction action)
{
    switch (action) {
    case MenuAction::stopEngine:
        perform("Stopping…", [engine = engine_, mark = StopMark(setup_.stopMarkPath)](std::stop_token stop) {
            return engine.stop(mark, stop);
        });
        break;
    case MenuAction::restartEngine:
        perform("Restarting. systemd holds this for up to thirty seconds.",
                [engine = engine_](std::stop_token stop) { return engine.restart(stop); });
        break;
    case MenuAction::startEngine:
        // The program path and setup are worked out here, as the captures are made, so the job
        // never touches this object.
        perform("Starting…", [client = setup_.client, program = engineProgram(), where = supervisorSetup()](
                                 std::stop_token stop) {
            DaemonSupervisor supervisor(client, program, where);
            return supervisor.startEngine(kStartReadyTimeout, stop).problem();
        });
        break;
    case MenuAction::runDue: runDue(); break;
    case MenuAction::openApp: openApp(); break;
    case MenuAction::restartApp: restartApp(); break;
    case MenuAction::quit: setup_.quit(); break;
    case MenuAction::none: break;
    }
}

// Runs one action at a time; a call while busy_ is set is dropped. The action returns a problem
// text, or none on success.
void MenuBar::perform(std::string note, std::function<std::optional<std::string>(std::stop_token)> action)
{
    if (busy_)
        return;
    busy_ = true;
    note_ = std::move(note);
    if (menuOpen_)
        rebuild();
    jobs_.run(std::move(action), [this](Outcome<std::optional<std::string>> outcome) {
        // Cleared before refresh(), so that the pass it starts, or one already under way, may
        // remove the note.
        busy_ = false;
        const std::optional<std::string> problem = outcome.ok() ? outcome.value() : std::nullopt;
        if (problem) {
            note_.reset();
            // The refresh waits until the user closes the alert.
            report(*problem, [this] { refresh(); });
            return;
        }
        refresh();
    });
}

void MenuBar::report(const std::string& text, std::function<void()> closed)
{
    // Without an alert function the follow-up still runs, at once.
    if (setup_.report)
        setup_.report(QString::fromStdString(text), std::move(closed));
    else
        closed();
}

// Leaves busy_ alone, so the engine controls stay enabled during the sweep.
void MenuBar::runDue()
{
    jobs_.run([client = setup_.client](std::stop_token stop) { sweepSchedules(client, "manual", stop); },
              [this](Outcome<Done>) { refresh(); });
}

std::optional<std::string> MenuBar::engineProgram() const
{
    // The engine ships in the application's bundle, around this item's own.
    const auto app = setup_.bundle ? applicationBundle(*setup_.bundle) : std::nullopt;
    if (!app)
        return std::nullopt;
    return *app + "/" + std::string(DaemonSupervisor::kBundledEnginePath);
}

SupervisorSetup MenuBar::supervisorSetup() const
{
    SupervisorSetup where;
    // An empty path leaves the default of SupervisorSetup in place.
    if (!setup_.engineUnitPath.empty())
        where.unitPath = setup_.engineUnitPath;
    where.stopMarkPath = setup_.stopMarkPath;
    return where;
}

std::optional<std::string> MenuBar::appExecutable() const
{
    if (!setup_.bundle)
        return std::nullopt;
    const auto app = applicationBundle(*setup_.bundle);
    if (!app)
        return std::nullopt;
    return applicationExecutable(*app);
}

void MenuBar::openApp()
{
    const auto executable = appExecutable();
    if (!executable)
        return;
    jobs_.run([app = setup_.app, executable = *executable](std::stop_token) { return app->open(executable); },
              [](Outcome<std::optional<std::string>>) {});
}

void MenuBar::restartApp()
{
    if (busy_)
        return;
    const auto executable = appExecutable();
    if (!executable) {
        report("Pindrel could not be found on this computer.");
        return;
    }
    busy_ = true;
    note_ = "Restarting Pindrel…";
    if (menuOpen_)
        rebuild();
    // Fixed once, before the quit request, so the time that request takes counts towards the wait.
    const AlarmClock::TimePoint deadline =
        setup_.clock->now() + std::chrono::duration_cast<AlarmClock::TimePoint::duration>(setup_.appQuitWithin);
    jobs_.run(
        [app = setup_.app](std::stop_token) {
            // Looks straight after asking, so an application that is already gone is reopened
            // without a poll step.
            app->quit();
            return app->isRunning();
        },
        [this, executable = *executable, deadline](Outcome<bool> stillRunning) {
            awaitQuit(executable, deadline, std::move(stillRunning));
        });
}

// Ends in one of three ways: quit, still running at the deadline, or a look that failed, which is
// reported like the second. With a 15-second wait, a look at 14.9 seconds finds time left and arms
// another; that one comes at about 15.1 and gives up.
void MenuBar::awaitQuit(const std::string& executable, AlarmClock::TimePoint deadline, Outcome<bool> stillRunning)
{
    // Asked again every step until it has quit or the time is up; the bus is asked off the GUI thread.
    if (stillRunning.ok() && stillRunning.value() && setup_.clock->now() < deadline) {
        quitCheck_ = setup_.clock->alarmAfter(kQuitPollStep, [this, executable, deadline] {
            jobs_.run([app = setup_.app](std::stop_token) { return app->isRunning(); },
                      [this, executable, deadline](Outcome<bool> running) {
                          awaitQuit(executable, deadline, std::move(running));
                      });
        });
        return;
    }
    busy_ = false;
    if (!stillRunning.ok() || stillRunning.value()) {
        note_.reset();
        report("Pindrel did not quit. It may be asking about unsaved work.");
        return;
    }
    jobs_.run([app = setup_.app, executable](std::stop_token) { return app->open(executable); },
              [this](Outcome<std::optional<std::string>> opened) {
                  note_.reset();
                  // An empty value means the application opened; a job that failed brings no text
                  // of its own, so one is supplied.
                  const std::optional<std::string> failure =
                      opened.ok() ? opened.value() : std::optional<std::string>("the program did not start");
                  if (failure) {
                      report("Pindrel quit and would not open again: " + *failure);
                      return;
                  }
                  refresh();
              });
}

} // namespace pindrel::menubar
