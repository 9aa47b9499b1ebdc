#pragma once
// The application's side of software updates: it notes before an install that the engine must be looked
// at after the next launch, holds the relaunch that finishes an update until the engine has no job in
// flight (relaunching restarts the engine), and at launch restarts an engine left behind by an update.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/process/AlarmClock.h"
#include "features/shell/monitor/EngineSupervision.h"
#include "features/shell/updates/UpdateController.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace pindrel {

struct UpdaterSetup {
    /// Default: the shipped controller, which has no update source.
    std::shared_ptr<UpdateController> controller;
    /// Default: the supervisor of the engine inside the running bundle (for the shipped version).
    std::shared_ptr<EngineSupervision> supervision;
    std::shared_ptr<AlarmClock> clock;
    std::shared_ptr<QSettings> settings;
};

class Updater : public QObject, public UpdateHooks {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds its updater.")
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates CONSTANT)
    /// The alert on screen: shown while `alertShown`; the wait goes on when it is closed.
    Q_PROPERTY(bool alertShown READ alertShown NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(QString alertDetail READ alertDetail NOTIFY alertChanged)

public:
    static constexpr auto kIdleWaitLimit = std::chrono::seconds(1200);
    static constexpr auto kIdleRecheck = std::chrono::seconds(5);
    static constexpr auto kShippedVersionTimeout = std::chrono::seconds(2);
    static constexpr const char* kPendingKey = "EngineRestartPendingAfterUpdate";

    /// Builds its own engine client (default socket, 30 s) and starts the controller.
    explicit Updater(UpdaterSetup setup = {}, DaemonClient client = DaemonClient(), QObject* parent = nullptr);
    ~Updater() override;

    bool canCheckForUpdates() const;
    Q_INVOKABLE void checkForUpdates();

    bool alertShown() const { return !alerts_.empty(); }
    QString alertMessage() const { return alerts_.empty() ? QString() : alerts_.front().message; }
    QString alertDetail() const { return alerts_.empty() ? QString() : alerts_.front().detail; }
    /// The user closed the alert ("OK").
    Q_INVOKABLE void closeAlert();

    void updateWillInstall() override;
    bool postponeRelaunch(std::function<void()> relaunch) override;

    /// At launch: when an update was installed and the engine that answers is idle but runs another
    /// version than the shipped engine, asks it to restart. Silent. Emits `pendingUpdateFinished`.
    Q_INVOKABLE void finishPendingUpdate();

signals:
    void alertChanged();
    void pendingUpdateFinished();
    /// A wait for an idle engine ended: `relaunched` when the relaunch action was called.
    void installWaitEnded(bool relaunched);

private:
    struct IdleWait;
    void idleStep(std::shared_ptr<IdleWait> wait);
    void giveUp(std::shared_ptr<IdleWait> wait);
    /// Shows the alert and calls `closed` once the user closed it.
    void say(const QString& message, const QString& detail, std::function<void()> closed);

    const DaemonClient client_;
    UpdaterSetup setup_;
    struct Alert {
        QString message;
        QString detail;
        std::function<void()> closed;
    };
    /// The alert on screen first; one alert at a time, as a modal one would be.
    std::deque<Alert> alerts_;
    std::uint64_t nextSleep_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Alarm>> sleeps_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
