#pragma once
// Delivers the engine's waiting notices as desktop notifications, settles each with the engine (an empty
// error when it was shown, the reason otherwise) and reports the notification permission to the engine.
// Passes never overlap: one that starts while another runs returns at once.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "menubar/notices/NotificationCenter.h"
#include "platform/process/AlarmClock.h"
#include "records/notifications/Notice.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::menubar {

/// The label the engine gets for a permission.
std::string permissionLabel(Permission permission);
/// Why a notice was not shown under a permission that does not allow it; none when it allows.
/// `applicationName`: what our notifications go by.
std::optional<std::string> refusalText(Permission permission, const std::string& applicationName);
/// The notification a notice becomes.
NotificationRequest notificationFor(const Notice& notice);

class Notifier : public QObject {
    Q_OBJECT
public:
    /// The least time between two permission reports while no notice waits.
    static constexpr std::chrono::seconds reportEvery{30};

    /// `clock`: what the time between permission reports is measured on.
    Notifier(DaemonClient client, NotificationCenter& center,
             std::shared_ptr<AlarmClock> clock = std::make_shared<BootAlarmClock>(), QObject* parent = nullptr);

    /// One delivery pass; `done` runs when it ends (at once when a pass is already running).
    void deliver(std::function<void()> done = {});

    bool delivering() const { return delivering_; }
    /// What a click on a delivered notification does.
    void setOnOpen(std::function<void()> onOpen) { onOpen_ = std::move(onOpen); }

private:
    struct Pass;
    void withPermission(std::shared_ptr<Pass> pass);
    void report(std::shared_ptr<Pass> pass);
    void postNext(std::shared_ptr<Pass> pass);
    void finish(std::shared_ptr<Pass> pass);

    DaemonClient client_;
    NotificationCenter& center_;
    std::shared_ptr<AlarmClock> clock_;
    EngineJobs jobs_{this};
    bool delivering_ = false;
    bool askedThisLaunch_ = false;
    std::optional<AlarmClock::TimePoint> lastReport_;
    std::function<void()> onOpen_ = [] {};
};

} // namespace pindrel::menubar
