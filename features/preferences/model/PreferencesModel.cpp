/*
 * Fills the preferences page's four panels through background jobs and keeps the busy, error and
 * note line that their actions share. A full load is a chain: agent, export settings, tray item,
 * removal plan, each read starting the next from its completion. The order matters because the
 * plan is made with the export root that the second read stored in its panel. A read that fails
 * still continues the chain, so the caller's continuation runs once the last one is done. When the
 * monitor reports a change, only the agent is read again.
 */
#include "features/preferences/model/PreferencesModel.h"

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/exports/ExportRoutes.h"
#include "client/supervisor/StopMark.h"
#include "design/kit/EngineStarts.h"
#include "features/preferences/text/PreferencesText.h"
#include "features/runs/files/DesktopReveal.h"

namespace pindrel {
namespace {

struct MenuBarState {
    bool showing = false;
    bool installed = false;
};

// Fills only the empty fields, so a caller may set one and leave the rest. Every value stored in
// setup_ has to pass through here: the reads below dereference `menuBar` and `removal` without
// checking them.
PreferencesSetup completed(PreferencesSetup setup)
{
    if (!setup.clock)
        setup.clock = std::make_shared<BootAlarmClock>();
    if (!setup.settings)
        setup.settings = std::make_shared<QSettings>();
    if (!setup.menuBar)
        setup.menuBar = MenuBarHelper::Setup{};
    if (!setup.removal)
        setup.removal = RemovalSetup::shipped();
    if (!setup.reveal)
        setup.reveal = desktopReveal();
    if (!setup.stopMarkPath)
        setup.stopMarkPath = StopMark::shippedPath();
    return setup;
}

} // namespace

PreferencesModel::PreferencesModel(QObject* parent)
    // Without an active project the settings are the "default" project's.
    : ScreenModel(parent, QStringLiteral("default")), setup_(completed({}))
{
    // `client()` dereferences the base class's client, so one is set before the first read can
    // run.
    setClient(DaemonClient());
}

PreferencesModel::~PreferencesModel() = default;

void PreferencesModel::replaceSetup(PreferencesSetup setup)
{
    // Replaces the whole setup: a field left empty goes back to the shipped form, not to its
    // previous value. Jobs already started keep the copies they captured.
    setup_ = completed(std::move(setup));
}

// MARK: properties

void PreferencesModel::setMonitor(EngineHealth* monitor)
{
    if (monitor_ == monitor)
        return;
    // Without this, a change in the previous monitor would still call `followEngine`.
    if (monitor_)
        disconnect(monitor_, nullptr, this, nullptr);
    monitor_ = monitor;
    // Null when the monitor is null or is no EngineStarts. This also overwrites what
    // `setEngineStarts` stored.
    starts_ = qobject_cast<EngineStarts*>(monitor);
    if (monitor)
        connect(monitor, &EngineHealth::isReachableChanged, this, &PreferencesModel::followEngine);
    emit monitorChanged();
}

void PreferencesModel::setOwnerCheckObject(PresenceCheck* check)
{
    if (ownerCheckObject_ == check)
        return;
    ownerCheckObject_ = check;
    ownerCheck_ = check;
    emit ownerCheckChanged();
}

void PreferencesModel::followEngine()
{
    // An action under way reads the engine itself and says what it did.
    if (busy_)
        return;
    // The error needs no clearing here, since `readAgent` clears or replaces it with its outcome.
    setNote(std::nullopt);
    readAgent([] {});
}

// MARK: load

void PreferencesModel::load()
{
    load([this] { emit loaded(); });
}

void PreferencesModel::load(Then then)
{
    // Nested rather than started together, because `readPlan` takes the export root from the panel
    // that `readExports` fills.
    readAgent([this, then = std::move(then)] {
        readExports([this, then] { readMenuBar([this, then] { readPlan(then); }); });
    });
}

void PreferencesModel::readAgent(Then then)
{
    jobs_.run([client = client()](std::stop_token stop) { return pindrel::agent(client, stop); },
              [this, then = std::move(then)](Outcome<AgentState> outcome) {
                  // A stopped engine is an ordinary state: the panel is told so and no error
                  // shows. Any other failure sets the error and leaves the panel's last values.
                  // `then` runs in all three cases, otherwise a load would stop here and never
                  // emit `loaded`.
                  if (outcome.ok()) {
                      agentPanel_->set(outcome.value(), true);
                      setError(std::nullopt);
                  } else if (isEngineDown(outcome.error())) {
                      agentPanel_->set(std::nullopt, false);
                      setError(std::nullopt);
                  } else {
                      setError(preferencestext::failure(outcome.error()));
                  }
                  then();
              });
}

void PreferencesModel::readExports(Then then)
{
    // Client and project are copied into the job, which runs off the GUI thread and must not read
    // the model.
    jobs_.run([client = client(), project = project().toStdString()](std::stop_token stop) {
        return exportSettings(client, project, std::nullopt, stop);
    }, [this, then = std::move(then)](Outcome<ExportSettings> outcome) {
        // A failed read empties the panel instead of keeping old settings, and sets no error.
        exportPanel_->set(outcome.ok() ? std::optional(outcome.value()) : std::nullopt);
        then();
    });
}

void PreferencesModel::readMenuBar(Then then)
{
    jobs_.run([menuBar = *setup_.menuBar](std::stop_token stop) {
        MenuBarState state;
        state.showing = MenuBarHelper::isShowing(menuBar, stop);
        state.installed = MenuBarHelper::isInstalled(menuBar);
        return state;
    }, [this, then = std::move(then)](Outcome<MenuBarState> outcome) {
        // Unlike the export settings, the last known state stays when the read fails.
        if (outcome.ok())
            menuBarPanel_->set(outcome.value().showing, outcome.value().installed);
        then();
    });
}

void PreferencesModel::readPlan(Then then)
{
    std::optional<QString> root;
    if (const auto& exports = exportPanel_->exports())
        root = QString::fromStdString(exports->root);
    jobs_.run([client = client(), root, removal = *setup_.removal](std::stop_token stop) {
        return planRemoval(client, root, removal, stop);
    }, [this, then = std::move(then)](Outcome<RemovalPlan> outcome) {
        if (outcome.ok())
            removalPanel_->setPlan(outcome.value());
        then();
    });
}

// MARK: the line

void PreferencesModel::finish()
{
    // Busy is cleared before the signal, so a directly connected handler can start the next action
    // and find the page free.
    setBusy(false);
    emit actionFinished();
}

// MARK: setters

void PreferencesModel::setBusy(bool on)
{
    assignNotifying(this, busy_, on, &PreferencesModel::busyChanged);
}

void PreferencesModel::setError(std::optional<QString> text)
{
    assignNotifying(this, error_, std::move(text), &PreferencesModel::errorChanged);
}

void PreferencesModel::setNote(std::optional<QString> text)
{
    if (note_ == text)
        return;
    note_ = std::move(text);
    emit noteChanged();
}

} // namespace pindrel
