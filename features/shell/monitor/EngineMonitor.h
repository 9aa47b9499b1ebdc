#pragma once
// The window's one source of engine health: makes sure an engine runs, reads it every 5 seconds and
// publishes what it found; also the engine actions the banners and the preferences screen call.
//
// Lives on the GUI thread; engine and supervisor work runs off it (EngineWork) and lands back here.
// Destroying the monitor drops every result still in flight.

#include "records/activity/EngineActivity.h"
#include "records/status/DaemonStatus.h"
#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/process/AlarmClock.h"
#include "features/shell/monitor/EngineStateFromStatus.h"
#include "features/shell/monitor/EngineSupervision.h"
#include "design/kit/EngineStarts.h"
#include "features/runs/engine/EngineHealth.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

class WakeWatcher;

/// What a monitor works with; anything left empty gets the shipped form.
struct EngineMonitorSetup {
    /// Default: the supervisor of the engine inside the running bundle, built from the client.
    std::shared_ptr<EngineSupervision> supervision;
    /// Default: the continuous clock.
    std::shared_ptr<AlarmClock> clock;
    /// Default: the application's settings.
    std::shared_ptr<QSettings> settings;
    /// Builds the watcher `run` starts. Default: one over the login manager.
    std::function<std::unique_ptr<WakeWatcher>(const DaemonClient&)> makeWakeWatcher;
    /// Starts the waiter that opens the application again once this process has ended; false when
    /// there is nothing to relaunch or it could not be started. Default: the running bundle's executable.
    std::function<bool()> relaunch;
    /// Asks the application to quit through its normal close path. Default: the application's quit.
    std::function<void()> quit;
    /// The user's stop of the engine as the other programs leave it: the loop reads the engine at once
    /// when it comes or goes. Default: the shipped place.
    std::string stopMarkPath;
};

class EngineMonitor : public EngineHealth, public EngineStarts {
    Q_OBJECT
    Q_INTERFACES(pindrel::EngineStarts)

public:
    static constexpr auto kPollInterval = std::chrono::seconds(5);
    static constexpr auto kOfferReadInterval = std::chrono::seconds(60);
    static constexpr auto kStartReadyTimeout = std::chrono::seconds(10);
    static constexpr auto kExplicitStartReadyTimeout = std::chrono::seconds(15);
    static constexpr auto kShippedVersionTimeout = std::chrono::seconds(2);
    static constexpr auto kRestartSettle = std::chrono::seconds(3);
    static constexpr auto kTurnOnStep = std::chrono::milliseconds(500);
    static constexpr auto kTurnOnLimit = std::chrono::seconds(15);
    static constexpr const char* kDeclinedKey = "unattendedOfferDeclined";
    static constexpr const char* kKeyStoreKey = "PINDREL_KEY_STORE";
    static constexpr const char* kNoVersion = "\u2014";

    /// Contacts nothing.
    explicit EngineMonitor(DaemonClient client, EngineMonitorSetup setup = {}, QObject* parent = nullptr);
    ~EngineMonitor() override;

    const EngineState& state() const override { return state_; }
    const QString& version() const override { return version_; }
    const std::optional<QString>& startFailure() const { return startFailure_; }
    bool starting() const override { return starting_; }
    bool usingDevelopmentKeyStore() const override { return usingDevelopmentKeyStore_; }
    const std::optional<QString>& unattendedGap() const { return unattendedGap_; }
    const std::optional<QString>& unattendedFailure() const { return unattendedFailure_; }
    bool turningOnUnattended() const override { return turningOnUnattended_; }
    const std::optional<QString>& staleEngine() const { return staleEngine_; }
    const std::optional<QString>& engineNotice() const { return engineNotice_; }
    const std::vector<EngineActivity>& working() const { return working_; }
    QStringList workingSummaries() const override;
    bool appWasReplaced() const override { return appWasReplaced_; }
    bool engineCanRestart() const override { return engineCanRestart_; }
    bool isReachable() const override { return state_.isReachable(); }
    bool stateKnown() const override { return stateKnown_; }
    bool workQuiet() const override;
    const DaemonClient& client() const { return client_; }
    /// The watcher the loop started, if any.
    const WakeWatcher* wake() const { return wake_.get(); }

    /// The loop: start, then a poll every 5 seconds (counted from the end of one poll) until
    /// `stopRunning`. A second `run` ends the first loop.
    Q_INVOKABLE void run();
    /// Ends the loop: its sleep ends, a poll under way finishes, no further poll starts.
    Q_INVOKABLE void stopRunning();
    /// Makes sure an engine runs, then polls once. Emits `startFinished`.
    void start() override;
    /// One full reading of the engine. Emits `pollFinished`.
    Q_INVOKABLE void poll();
    /// The explicit start (15 s); the login agent's job is started or loaded. Emits `startEngineFinished`.
    Q_INVOKABLE void startEngine();
    /// Asks the engine to restart under its login agent, waits 3 s and polls. Emits `restartEngineFinished`.
    void restartEngine() override;
    /// Opens the application again once this process has ended, then quits; nothing happens outside a bundle.
    void restartApp() override;
    /// Installs the login agent and waits up to 15 s for it to run the engine. Emits `turnOnUnattendedFinished`.
    void turnOnUnattended() override;
    /// "Not now": hides the offer for the life of this monitor.
    void snoozeUnattendedOffer() override;
    /// "Don't ask again": hides the offer in this and later windows.
    void declineUnattendedOffer() override;

    void startEngineThen(std::function<void()> done) override { startWith(true, true, std::move(done)); }
    void holdStarts() override { startsHeld_ = true; }
    void holdRecovery() override { recoveryHold_ = RecoveryHold::stopping; }
    void resumeRecovery() override { recoveryHold_ = RecoveryHold::none; }

signals:
    void startFinished();
    void pollFinished();
    void startEngineFinished();
    void turnOnUnattendedFinished();

private:
    using Then = std::function<void()>;
    struct StartOutcome;
    /// An engine the user stopped: `stopping` until a read fails, then `stopped` until one answers again.
    enum class RecoveryHold { none, stopping, stopped };
    struct TurnOnWait;

    /// `userAsked`: the user's own start, which ends a stop the user asked for.
    void startWith(bool explicitStart, bool userAsked, Then then);
    void pollThen(Then then);
    void recover(Then then);
    void refreshKeyStoreBadge(Then then);
    void refreshUnattendedGap(Then then);
    void checkEngineIsOurs(std::string running, Then then);
    /// The reading's last step: the engine's work, shown together with the state from the reading's status,
    /// so that the top bar, the footer and its work lines change at one moment.
    void readActivity(const DaemonStatus& found, Then then);
    void applyStartOutcome(const Outcome<StartOutcome>& outcome);
    void turnOnStep(std::shared_ptr<TurnOnWait> wait, Then then);
    void turnOnTimedOut(const std::shared_ptr<TurnOnWait>& wait, Then then);
    void loop(std::uint64_t generation);
    /// Watches the folder of the user's stop; a sleeping loop reads the engine at once when the stop
    /// comes or goes.
    void watchUserStop();
    /// Calls `then` after `delay` on the continuous clock; ended only by the monitor going away.
    void wait(AlarmClock::Seconds delay, Then then);
    bool offerDeclined() const;

    void setState(EngineState state);
    void setVersion(const QString& version);
    void setStartFailure(std::optional<QString> text);
    void setStarting(bool on);
    void setUsingDevelopmentKeyStore(bool on);
    void setUnattendedGap(std::optional<QString> text);
    void setUnattendedFailure(std::optional<QString> text);
    void setTurningOnUnattended(bool on);
    void setStaleEngine(std::optional<QString> text);
    void setEngineNotice(std::optional<QString> text);
    void setWorking(std::vector<EngineActivity> working);
    void setAppWasReplaced(bool on);
    void setEngineCanRestart(bool on);

    QVariant startFailureValue() const override;
    QVariant unattendedGapValue() const override;
    QVariant unattendedFailureValue() const override;
    QVariant staleEngineValue() const override;
    QVariant engineNoticeValue() const override;

    // Fields, in the order the window reads them.
    EngineState state_ = EngineState::unreachable();
    QString version_ = QString::fromUtf8(kNoVersion);
    std::optional<QString> startFailure_;
    bool starting_ = false;
    bool stateKnown_ = false;
    bool usingDevelopmentKeyStore_ = false;
    std::optional<QString> unattendedGap_;
    std::optional<QString> unattendedFailure_;
    bool turningOnUnattended_ = false;
    bool startsHeld_ = false;
    RecoveryHold recoveryHold_ = RecoveryHold::none;
    bool unattendedOfferSnoozed_ = false;
    std::optional<AlarmClock::TimePoint> unattendedCheckedAt_;
    std::optional<QString> staleEngine_;
    std::optional<QString> engineNotice_;
    std::vector<EngineActivity> working_;
    const DaemonClient client_;
    EngineMonitorSetup setup_;
    bool appWasReplaced_ = false;
    bool engineCanRestart_ = false;
    std::unique_ptr<WakeWatcher> wake_;

    std::uint64_t loopGeneration_ = 0;
    std::unique_ptr<Alarm> loopSleep_;
    /// The loop waits out its interval (no poll of its own under way).
    bool sleeping_ = false;
    QFileSystemWatcher stopWatch_;
    bool stopSeen_ = false;
    std::uint64_t nextWait_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Alarm>> waits_;
    // Last, so that it is destroyed first: stopping the work in flight before the fields go.
    EngineJobs jobs_{this};
};

} // namespace pindrel
