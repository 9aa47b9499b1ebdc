/*
 * Runs a delivery pass as a chain of callbacks: fetch the waiting notices, learn the permission,
 * report it to the engine, post and settle the notices one by one, finish. A shared Pass carries
 * the notices, the position among them and the caller's done from step to step. delivering_ stays
 * set from deliver to finish, so a new branch must also end in finish, or later passes return
 * without doing anything.
 */
#include "menubar/notices/Notifier.h"

#include "client/notifications/NotificationRoutes.h"

#include <QPointer>

namespace pindrel::menubar {

// The callbacks' shared pointers keep a pass alive between steps. nextNotice is the index of the
// next notice to post, and done may be empty.
struct Notifier::Pass {
    std::vector<Notice> notices;
    std::size_t nextNotice = 0;
    Permission permission = Permission::notDetermined;
    AlarmClock::TimePoint startedReport{};
    std::function<void()> done;
};

std::string permissionLabel(Permission permission)
{
    switch (permission) {
    case Permission::authorized: return "authorized";
    case Permission::denied: return "denied";
    case Permission::notDetermined:
    // Both share the label after the switch, so four permissions give three labels.
    case Permission::other: break;
    }
    return "not_determined";
}

std::optional<std::string> refusalText(Permission permission, const std::string& applicationName)
{
    switch (permission) {
    case Permission::authorized: return std::nullopt;
    case Permission::denied: return "Notifications are turned off for " + applicationName + " in System Settings.";
    case Permission::notDetermined: return "Linux has not been allowed to show Pindrel's notifications yet.";
    case Permission::other: break;
    }
    return "Linux reported a notification permission Pindrel does not recognise.";
}

NotificationRequest notificationFor(const Notice& notice)
{
    NotificationRequest r;
    r.identifier = QStringLiteral("pindrel-notice-") + QString::number(notice.id);
    r.title = QString::fromStdString(notice.title);
    r.subtitle = QString::fromStdString(notice.projectName);
    r.body = QString::fromStdString(notice.body);
    // Good news and tests are silent: a "failed" notice sounds, unless its kind is "test".
    r.sound = !(notice.state == "succeeded" || notice.state == "recovered" || notice.kind == "test");
    r.threadIdentifier = QString::fromStdString(notice.projectID);
    return r;
}

Notifier::Notifier(DaemonClient client, NotificationCenter& center, std::shared_ptr<AlarmClock> clock,
                   QObject* parent)
    : QObject(parent), client_(std::move(client)), center_(center), clock_(std::move(clock))
{
    // onOpen_ is read at the click, so setOnOpen may be called after construction.
    connect(&center_, &NotificationCenter::activated, this, [this] { onOpen_(); });
}

void Notifier::deliver(std::function<void()> done)
{
    if (delivering_) {
        // This caller's done does not wait for the running pass.
        if (done)
            done();
        return;
    }
    delivering_ = true;
    auto pass = std::make_shared<Pass>();
    pass->done = std::move(done);
    jobs_.run(
        [client = client_](std::stop_token stop) { return waitingNotices(client, stop); },
        [this, pass](Outcome<std::vector<Notice>> outcome) {
            // A failed fetch leaves the list empty and the pass goes on, so the permission can
            // still be reported.
            if (outcome.ok())
                pass->notices = std::move(outcome.value());
            withPermission(pass);
        });
}

void Notifier::withPermission(std::shared_ptr<Pass> pass)
{
    // The centre answers later; a notifier that is gone by then ignores the answer.
    QPointer<Notifier> self(this);
    center_.permission([this, self, pass](Permission permission) {
        if (!self)
            return;
        if (permission != Permission::notDetermined || pass->notices.empty() || askedThisLaunch_) {
            pass->permission = permission;
            report(pass);
            return;
        }
        // The question is asked at most once a run, and only when something waits to be shown.
        askedThisLaunch_ = true;
        center_.requestPermission([this, self, pass] {
            if (!self)
                return;
            // The request's callback carries no answer, so the permission is read again.
            center_.permission([this, self, pass](Permission again) {
                if (!self)
                    return;
                pass->permission = again;
                report(pass);
            });
        });
    });
}

void Notifier::report(std::shared_ptr<Pass> pass)
{
    pass->startedReport = clock_->now();
    // With the last report at 0 s, a pass at 20 s without notices ends here; one at 30 s, or one
    // with a notice waiting, reports.
    if (lastReport_ && pass->startedReport - *lastReport_ < reportEvery && pass->notices.empty()) {
        finish(pass);
        return;
    }
    jobs_.run(
        [client = client_, label = permissionLabel(pass->permission)](std::stop_token stop) {
            reportNoticeChannel(client, label, stop);
        },
        [this, pass](Outcome<Done> outcome) {
            // Only a successful report moves the time, so after a failed one the next pass tries
            // again.
            if (outcome.ok())
                lastReport_ = pass->startedReport;
            postNext(pass);
        });
}

void Notifier::postNext(std::shared_ptr<Pass> pass)
{
    if (pass->nextNotice >= pass->notices.size()) {
        finish(pass);
        return;
    }
    // The index moves on before the notice is settled, so a failure to settle it is not retried
    // within this pass.
    const Notice& notice = pass->notices[pass->nextNotice++];
    const auto settle = [this, pass, id = notice.id](std::optional<std::string> problem) {
        // The next notice starts when this job ends, whatever its outcome.
        jobs_.run([client = client_, id, problem](std::stop_token stop) { settleNotice(client, id, problem, stop); },
                  [this, pass](Outcome<Done>) { postNext(pass); });
    };
    // Without permission nothing is posted, yet each notice is still settled, with the refusal as
    // its error.
    if (const auto refused = refusalText(pass->permission, center_.applicationName().toStdString())) {
        settle(refused);
        return;
    }
    // settle uses the raw this, so self has to be tested before it is called.
    center_.post(notificationFor(notice), [self = QPointer<Notifier>(this), settle](std::optional<QString> failure) {
        if (!self)
            return;
        if (failure)
            settle("Linux did not accept the notification: " + failure->toStdString());
        else
            settle(std::nullopt);
    });
}

void Notifier::finish(std::shared_ptr<Pass> pass)
{
    // Cleared before done runs, so that done may itself start the next pass.
    delivering_ = false;
    if (pass->done)
        pass->done();
}

} // namespace pindrel::menubar
