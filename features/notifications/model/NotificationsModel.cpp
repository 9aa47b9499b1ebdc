/*
 * Keeps the notification settings on screen in step with the engine while the user edits them.
 * Reads and writes run as jobs, and their outcomes come back through the setters, which emit the
 * change signals. Each edit gets a rising number, and every reply passes through withEdits, so
 * values that are not saved yet outlive a read. A test is a chain: save, ask for the test, then
 * poll until a new report or the deadline. A repeating refresh re-reads the settings and holds
 * back while a save or test is busy.
 */
#include "features/notifications/model/NotificationsModel.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/notifications/NotificationRoutes.h"
#include "features/notifications/text/NotificationsText.h"

#include <QProcess>
#include <QStringList>

namespace pindrel {
namespace {

// An exception_ptr can be inspected only by throwing it again, hence the try block. `error` must
// hold an exception; one of another type, or another kind of daemon error, answers false.
bool trayNotRunning(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        return rejected && rejected->error.code == "menu_bar_not_running";
    } catch (...) {
        return false;
    }
}

} // namespace

NotificationsModel::NotificationsModel(QObject* parent) : ScreenModel(parent)
{
    // Passes these three signals on as stateChanged, so a listener to that one signal hears of
    // each of them.
    for (auto signal : {&NotificationsModel::busyChanged, &NotificationsModel::loadedChanged,
                        &NotificationsModel::settingsChanged})
        connect(this, signal, this, &NotificationsModel::stateChanged);
}

NotificationsModel::~NotificationsModel() = default;

AlarmClock& NotificationsModel::clock()
{
    // Created on first use and then kept. The test's deadline is compared with this clock's later
    // readings, so both must come from the same one.
    if (!clock_)
        clock_ = std::make_shared<BootAlarmClock>();
    return *clock_;
}

// ---- editing ----

void NotificationsModel::edited(Field field)
{
    // The number is stored before the signal goes out, so a listener that saves at once already
    // sends a count that covers this edit.
    editOf_[field] = ++editCounter_;
    emit settingsChanged();
}

void NotificationsModel::setEnabled(bool enabled)
{
    // Setting the same value again is not an edit. Otherwise a control writing back what it shows
    // would mark the field as unsaved and shield it from later reads.
    if (settings_.enabled == enabled)
        return;
    settings_.enabled = enabled;
    edited(fieldEnabled);
}

void NotificationsModel::setSendWhen(const QString& sendWhen)
{
    if (settings_.sendWhen == sendWhen.toStdString())
        return;
    settings_.sendWhen = sendWhen.toStdString();
    edited(fieldSendWhen);
}

QStringList NotificationsModel::events() const
{
    QStringList out;
    for (const std::string& e : settings_.events)
        out << QString::fromStdString(e);
    return out;
}

// All event kinds share one edit number, so after a single toggle the whole local list, not just
// that kind, wins over a read until it is saved.
void NotificationsModel::toggle(const QString& kind)
{
    const std::string k = kind.toStdString();
    settings_.set(k, !settings_.wants(k));
    edited(fieldEvents);
}

// Starts from what the engine returned and puts back each field whose last edit is newer than the
// last successful save. Say enabled is edit 1, a save is sent, and sendWhen becomes edit 2 before
// the reply: savedUpTo_ is then 1, so enabled comes from the reply and sendWhen keeps the user's
// value.
NotificationSettings NotificationsModel::withEdits(NotificationSettings read) const
{
    if (editOf_[fieldEnabled] > savedUpTo_)
        read.enabled = settings_.enabled;
    if (editOf_[fieldSendWhen] > savedUpTo_)
        read.sendWhen = settings_.sendWhen;
    if (editOf_[fieldEvents] > savedUpTo_)
        read.events = settings_.events;
    return read;
}

// ---- observed state ----

void NotificationsModel::setSettings(NotificationSettings settings)
{
    // Gives no edit number, since these values come from the engine. Callers merge with withEdits
    // first, or unsaved edits would be overwritten here.
    settings_ = std::move(settings);
    emit settingsChanged();
}

void NotificationsModel::setLoaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    emit loadedChanged();
}

void NotificationsModel::setBusy(bool busy)
{
    assignNotifying(this, busy_, busy, &NotificationsModel::busyChanged);
}

void NotificationsModel::setTesting(bool testing)
{
    if (testing_ == testing)
        return;
    testing_ = testing;
    emit testingChanged();
}

void NotificationsModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &NotificationsModel::errorChanged);
}

void NotificationsModel::setNote(std::optional<QString> note)
{
    if (note_ == note)
        return;
    note_ = std::move(note);
    emit noteChanged();
}

QString NotificationsModel::testTitle() const
{
    return notificationtext::testTitle(testing_);
}

QString NotificationsModel::testHelp() const
{
    return notificationtext::testHelp(settings_.channel.running);
}

notificationtext::Line NotificationsModel::delivery() const
{
    // Before the first successful read the settings are not the engine's, so an empty line is
    // shown instead of a statement about them.
    return loaded_ ? notificationtext::deliveryLine(settings_.channel).value_or(notificationtext::Line()) : notificationtext::Line();
}

notificationtext::Line NotificationsModel::proof() const
{
    return loaded_ ? notificationtext::proofLine(settings_).value_or(notificationtext::Line()) : notificationtext::Line();
}

// ---- engine work ----

void NotificationsModel::load()
{
    read({});
}

// `then` runs whether the read succeeds, fails or cannot start for want of a client, so a caller
// may rely on it to finish its own work. loadFinished comes before it, and only when a read was
// really made.
void NotificationsModel::read(std::function<void()> then)
{
    if (!client()) {
        if (then)
            then();
        return;
    }
    jobs_.run(
        [client = *client(), project = project().toStdString()](std::stop_token stop) {
            return pindrel::notifications(client, project, stop);
        },
        [this, then = std::move(then)](Outcome<NotificationSettings> outcome) {
            if (outcome.ok()) {
                setSettings(withEdits(std::move(outcome.value())));
                setLoaded();
                setError(std::nullopt);
            } else {
                setError(errorMessageText(outcome.error()));
            }
            emit loadFinished();
            if (then)
                then();
        });
}

void NotificationsModel::save()
{
    if (!client())
        return;
    setBusy(true);
    // Taken when the save is sent, along with the copy of the settings: edits made while it is
    // under way get higher numbers and stay unsaved.
    const std::uint64_t sent = editCounter_;
    jobs_.run(
        [client = *client(), project = project().toStdString(), settings = settings_](std::stop_token stop) {
            return saveNotifications(client, project, settings, stop);
        },
        [this, sent](Outcome<NotificationSettings> outcome) {
            if (outcome.ok()) {
                // max keeps the mark from moving back if replies to several saves arrive out of
                // order. A failed save leaves it alone, so its edits still count as unsaved.
                savedUpTo_ = std::max(savedUpTo_, sent);
                setSettings(withEdits(std::move(outcome.value())));
                setError(std::nullopt);
                setNote(notificationtext::saved());
            } else {
                setNote(std::nullopt);
                setError(errorMessageText(outcome.error()));
            }
            // Cleared before saveFinished, so a listener finds the model idle.
            setBusy(false);
            emit saveFinished();
        });
}

// Saves first, so that the test runs with the settings on screen. Busy and testing stay set
// through the whole chain until endTest clears them.
void NotificationsModel::test()
{
    if (!client())
        return;
    setBusy(true);
    setTesting(true);
    setNote(std::nullopt);
    setError(std::nullopt);
    // The time of the last known test, remembered before this one is asked for; only a report with
    // a different time counts as its result.
    const std::optional<Timestamp> before = settings_.testedAt;
    const std::uint64_t sent = editCounter_;
    jobs_.run(
        [client = *client(), project = project().toStdString(), settings = settings_](std::stop_token stop) {
            return saveNotifications(client, project, settings, stop);
        },
        [this, sent, before](Outcome<NotificationSettings> outcome) {
            if (!outcome.ok()) {
                failTest(outcome.error());
                return;
            }
            // The save counts from here on, even if the test itself fails later.
            savedUpTo_ = std::max(savedUpTo_, sent);
            setSettings(withEdits(std::move(outcome.value())));
            askForTest(before);
        });
}

void NotificationsModel::askForTest(std::optional<Timestamp> before)
{
    jobs_.run(
        [client = *client(), project = project().toStdString()](std::stop_token stop) {
            testNotifications(client, project, stop);
        },
        [this, before](Outcome<Done> outcome) {
            if (!outcome.ok()) {
                failTest(outcome.error());
                return;
            }
            // The deadline is a fixed point in time handed from poll to poll, so slow reads cannot
            // stretch the wait by restarting it.
            waitForReport(before, clock().now() + std::chrono::duration_cast<AlarmClock::TimePoint::duration>(kTestPatience));
        });
}

// One round: check the deadline, sleep for kTestStep, read, then either finish or start the next
// round. The check comes first, so no new read is started after the time-out.
void NotificationsModel::waitForReport(std::optional<Timestamp> before, AlarmClock::TimePoint deadline)
{
    if (clock().now() >= deadline) {
        setError(notificationtext::testNotReported(kTestPatience.count()));
        endTest();
        return;
    }
    testAlarm_ = clock().alarmAfter(kTestStep, [this, before, deadline] {
        testAlarm_.reset();
        jobs_.run(
            [client = *client(), project = project().toStdString()](std::stop_token stop) {
                return pindrel::notifications(client, project, stop);
            },
            [this, before, deadline](Outcome<NotificationSettings> outcome) {
                // A failed read during the wait says nothing; only the time-out speaks for it.
                if (outcome.ok()) {
                    NotificationSettings read = std::move(outcome.value());
                    // Both values are copied out first because the next step moves `read` away.
                    const std::optional<Timestamp> testedAt = read.testedAt;
                    const std::optional<std::string> testError = read.testError;
                    setSettings(withEdits(std::move(read)));
                    // Any different time will do, not just a later one; with no earlier test, the
                    // first time reported counts.
                    if (testedAt && testedAt != before) {
                        // An empty error text is treated like none, so the test is reported as
                        // delivered.
                        if (testError && !testError->empty())
                            setError(QString::fromStdString(*testError));
                        else
                            setNote(notificationtext::testDelivered());
                        endTest();
                        return;
                    }
                }
                waitForReport(before, deadline);
            });
    });
}

void NotificationsModel::failTest(const std::exception_ptr& error)
{
    if (trayNotRunning(error)) {
        // The read brings the channel's state, and the screen then says the tray program is not running;
        // the test ends once it has, so "Send Test" is not offered again in between.
        read([this] { endTest(); });
        return;
    }
    setError(errorMessageText(error));
    endTest();
}

// Every way a started test can finish leads here; a path that missed it would leave the screen
// busy and the refresh waiting.
void NotificationsModel::endTest()
{
    setBusy(false);
    setTesting(false);
    emit testFinished();
}

void NotificationsModel::startRefresh()
{
    // A second call does nothing, so there is a single refresh loop.
    if (refreshing_ || !client())
        return;
    refreshing_ = true;
    refreshNow();
}

// The connection handle is shared because the lambda needs it to disconnect, yet connect returns
// it only after the lambda has been made.
void NotificationsModel::refreshNow()
{
    // The next wait starts once this read has ended.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(this, &NotificationsModel::loadFinished, this, [this, once] {
        // Without this, each later read would run the handler of every earlier round again.
        disconnect(*once);
        refreshLater();
    });
    load();
}

void NotificationsModel::refreshLater()
{
    refreshAlarm_ = clock().alarmAfter(kRefresh, [this] {
        refreshAlarm_.reset();
        // During a save or test this round is skipped and a full kRefresh is waited again, so the
        // refresh starts no read in the middle of one.
        if (busy_)
            refreshLater();
        else
            refreshNow();
    });
}

void NotificationsModel::openSystemSettings() const
{
    // The desktop's notification settings; where there is none the button does nothing.
    QProcess::startDetached(QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")});
}

} // namespace pindrel
