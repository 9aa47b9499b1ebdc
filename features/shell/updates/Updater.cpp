/*
 * Carries an update across two launches. Before an install it stores a flag in the settings;
 * afterwards postponeRelaunch polls the engine until no run is live, then calls the relaunch
 * action. At the next launch finishPendingUpdate reads the flag and may restart the engine. Alerts
 * queue in alerts_, and their closing callbacks drive the next step.
 */
#include "features/shell/updates/Updater.h"

#include "client/agent/AgentRoutes.h"
#include "client/status/StatusRoutes.h"
#include "features/shell/text/UpdateText.h"

namespace pindrel {
namespace {

// Fills each null member with its default, so the other methods can call through setup_ without
// null checks.
UpdaterSetup completed(const DaemonClient& client, UpdaterSetup setup)
{
    if (!setup.controller)
        setup.controller = std::make_shared<NoUpdateSource>();
    if (!setup.supervision)
        setup.supervision = std::make_shared<BundleSupervision>(client);
    if (!setup.clock)
        setup.clock = std::make_shared<BootAlarmClock>();
    if (!setup.settings)
        setup.settings = std::make_shared<QSettings>();
    return setup;
}

} // namespace

// State of one postponed relaunch, shared by the callbacks that carry it from check to check.
struct Updater::IdleWait {
    AlarmClock::TimePoint deadline;
    bool announced = false;
    std::function<void()> relaunch;
};

// client_ is declared before setup_ and so is initialised first; completed() depends on that
// order, since it reads client_.
Updater::Updater(UpdaterSetup setup, DaemonClient client, QObject* parent)
    : QObject(parent), client_(std::move(client)), setup_(completed(client_, std::move(setup)))
{
    setup_.controller->start(this);
}

Updater::~Updater() = default;

bool Updater::canCheckForUpdates() const
{
    return setup_.controller->canCheckForUpdates();
}

void Updater::checkForUpdates()
{
    setup_.controller->checkForUpdates();
}

void Updater::updateWillInstall()
{
    setup_.settings->setValue(QString::fromLatin1(kPendingKey), true);
}

bool Updater::postponeRelaunch(std::function<void()> relaunch)
{
    auto wait = std::make_shared<IdleWait>();
    wait->deadline = setup_.clock->now() + kIdleWaitLimit;
    wait->relaunch = std::move(relaunch);
    idleStep(wait);
    return true;
}

void Updater::idleStep(std::shared_ptr<IdleWait> wait)
{
    // The time an alert stays open counts toward the limit.
    if (!(setup_.clock->now() < wait->deadline)) {
        // The deadline itself is already too late: 1200 s after the start, a step gives up without
        // asking the engine.
        giveUp(wait);
        return;
    }
    jobs_.run([client = client_](std::stop_token stop) { return status(client, stop); },
              [this, wait](Outcome<DaemonStatus> outcome) {
                  if (!outcome.ok()) {
                      giveUp(wait);
                      return;
                  }
                  // Stuck runs do not hold the relaunch back.
                  if (outcome.value().liveRuns == 0) {
                      wait->relaunch();
                      emit installWaitEnded(true);
                      return;
                  }
                  const auto sleep = [this, wait] {
                      const std::uint64_t id = ++nextSleep_;
                      sleeps_[id] = setup_.clock->alarmAfter(kIdleRecheck, [this, wait, id] {
                          // Moving the alarm into a local keeps it alive until this callback
                          // returns, though its map entry is already gone.
                          auto alarm = std::move(sleeps_[id]);
                          sleeps_.erase(id);
                          wait->announced = true;
                          idleStep(wait);
                      });
                  };
                  // The first busy answer shows the alert, and the 5 s alarm is set only once the
                  // user closes it; later rounds sleep at once. If the alert is closed after 60 s,
                  // the next check comes at about 65 s.
                  if (wait->announced) {
                      sleep();
                      return;
                  }
                  say(shelltext::updateWaitsMessage(), shelltext::updateWaitsDetail(outcome.value().liveRuns), sleep);
              });
}

void Updater::giveUp(std::shared_ptr<IdleWait>)
{
    // The relaunch action is dropped uncalled, and the signal waits until this alert is closed.
    say(shelltext::updateGaveUpMessage(), shelltext::updateGaveUpDetail(), [this] { emit installWaitEnded(false); });
}

void Updater::say(const QString& message, const QString& detail, std::function<void()> closed)
{
    alerts_.push_back(Alert{message, detail, std::move(closed)});
    // An alert queued behind another is announced later, when closeAlert brings it to the front.
    if (alerts_.size() == 1)
        emit alertChanged();
}

void Updater::closeAlert()
{
    if (alerts_.empty())
        return;
    // Popped before its callback runs, so a callback that calls say() finds the queue without the
    // closed alert.
    Alert closed = std::move(alerts_.front());
    alerts_.pop_front();
    emit alertChanged();
    if (closed.closed)
        closed.closed();
}

void Updater::finishPendingUpdate()
{
    const QString key = QString::fromLatin1(kPendingKey);
    if (!setup_.settings->value(key, false).toBool()) {
        emit pendingUpdateFinished();
        return;
    }
    // Cleared first: the check runs at most once per installed update, whatever happens next.
    setup_.settings->setValue(key, false);
    jobs_.run(
        [client = client_, supervision = setup_.supervision](std::stop_token stop) {
            const auto shipped = supervision->shippedVersionNow(kShippedVersionTimeout, stop);
            if (!shipped)
                return;
            DaemonStatus found;
            try {
                found = status(client, stop);
            } catch (...) {
                return;
            }
            // Shipped 2.1 against a running 2.0 with no live runs leads to a restart; with 3 live
            // runs the engine is left alone.
            if (found.version == *shipped || found.liveRuns != 0)
                return;
            try {
                pindrel::restartEngine(client, stop);
            } catch (...) {
            }
        },
        [this](Outcome<Done>) { emit pendingUpdateFinished(); });
}

} // namespace pindrel
