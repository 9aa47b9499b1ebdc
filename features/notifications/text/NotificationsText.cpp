/*
 * Turns a project's notification settings into the sentences and status roles the screen shows.
 * deliveryLine looks at the channel alone and speaks up when something stands in the way of
 * delivery; proofLine looks at the settings as well and stays silent in the two states that
 * deliveryLine reports as danger, so the two do not explain the same blockage twice. Both test
 * their cases in order of precedence and the first match wins, so moving a case changes what the
 * user is told. The remaining functions return wording and keep no state.
 */
#include "features/notifications/text/NotificationsText.h"

#include "client/menubar/TrayIdentity.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariantMap>

namespace pindrel::notificationtext {

// A tray program that is not running is tested first, because nothing is posted then, whatever the
// authorization says. An authorization other than the two strings compared below, an empty one
// included, yields no line.
std::optional<Line> deliveryLine(const NotificationChannel& channel)
{
    if (!channel.running)
        return Line{QStringLiteral("Notifications are posted by Pindrel's system tray item, and it is not running, so "
                                   "nothing will be delivered. It starts when you log in; quitting it from the system "
                                   "tray stops notifications until then."),
                    StatusRole::danger, false, false};
    if (channel.authorization == "denied")
        // Named as the tray program's notifications go by: the installed desktop entry's name.
        return Line{QStringLiteral("Linux is not allowing Pindrel to show notifications, so nothing will appear. Turn "
                                   "them on for ")
                        + TrayIdentity::ofRunningProgram().name + QStringLiteral(" in System Settings."),
                    StatusRole::danger, false, true};
    if (channel.authorization == "not_determined")
        return Line{QStringLiteral("Linux has not yet asked whether Pindrel may show notifications. Send a test and "
                                   "allow it when asked."),
                    StatusRole::warn, false, false};
    return std::nullopt;
}

std::optional<Line> proofLine(const NotificationSettings& settings, const QLocale& locale)
{
    // The same two conditions as the danger lines of deliveryLine, to be kept in step with them.
    // "not_determined" is not among them, so that state gets a warning there and a line from here
    // as well.
    if (!settings.channel.running || settings.channel.authorization == "denied")
        return std::nullopt;
    if (!settings.enabled)
        return Line{QStringLiteral("Notifications are off for this project. Nothing is sent."), StatusRole::neutral,
                    true, false};
    if (settings.events.empty())
        return Line{QStringLiteral("No events are chosen, so nothing is sent."), StatusRole::neutral, true, false};
    // Comes before testedAt, so a failed test hides the date of an earlier success. An empty error
    // string counts as no error.
    if (settings.testError && !settings.testError->empty())
        return Line{QStringLiteral("The last test did not arrive: ") + QString::fromStdString(*settings.testError),
                    StatusRole::danger, false, false};
    if (settings.testedAt) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(settings.testedAt->time_since_epoch());
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms.count(), QTimeZone::systemTimeZone());
        // The pattern fixes the order of the parts; the locale supplies the month's name.
        const QString date = locale.toString(when.date(), QStringLiteral("MMM d, yyyy"));
        // The short time style, without seconds where the locale's short form carries them.
        QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
        // Turns "h:mm:ss AP" into "h:mm AP"; a pattern without ":ss" passes unchanged.
        timeFormat.remove(QStringLiteral(":ss"));
        const QString time = locale.toString(when.time(), timeFormat);
        return Line{QStringLiteral("Proved on ") + date + QStringLiteral(" at ") + time
                        + QStringLiteral(" — a test notification was delivered."),
                    StatusRole::ok, true, false};
    }
    // Reached when notices are on, at least one event is chosen, and there is neither a test error
    // nor a test time.
    return Line{QStringLiteral("No notification has been proved to arrive yet. Send a test: this is called on exactly "
                               "when nobody is watching, and that is a poor moment to discover it does not work."),
                StatusRole::warn, false, false};
}

QString testTitle(bool testing) { return testing ? QStringLiteral("Sending…") : QStringLiteral("Send Test"); }

QString testHelp(bool trayRunning)
{
    return trayRunning ? QStringLiteral("Send a test notification")
                       : QStringLiteral("Pindrel's system tray item is not running, so nothing would deliver it");
}

QString saved() { return QStringLiteral("Saved."); }

QString testDelivered() { return QStringLiteral("A test notification was delivered to the notification area."); }

QString testNotReported(qint64 seconds)
{
    return QStringLiteral("The system tray item did not report the test notification within ") + QString::number(seconds)
        + QStringLiteral(" seconds. Check that Pindrel's system tray item is running.");
}

} // namespace pindrel::notificationtext

namespace pindrel {
namespace {

// The keys are what QML reads the entries by, so renaming one means changing the views too.
QVariantMap choice(const char* kind, const char* title, const char* detail, const char* symbol)
{
    return {{QStringLiteral("kind"), QString::fromUtf8(kind)},
            {QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("detail"), QString::fromUtf8(detail)},
            {QStringLiteral("symbol"), QString::fromUtf8(symbol)}};
}

} // namespace

// The kind is an identifier and may differ from the title shown: "cdc" appears as "Change
// Capture". The list is built anew on each call, but the property is declared CONSTANT, so its
// content must not vary while the program runs.
QVariantList NotificationsWords::choices() const
{
    return {choice("comparison", "Comparisons", "A comparison failed, was stopped, or an automatic apply was refused",
                   "arrow.left.arrow.right"),
            choice("reconciliation", "Reconciliations", "A reconciliation failed or was stopped", "wrench.and.screwdriver"),
            choice("snapshot", "Snapshots", "A snapshot failed or was stopped", "square.stack.3d.down.right"),
            choice("cdc", "Change Capture", "A stream keeps failing, recovers, or stops",
                   "antenna.radiowaves.left.and.right"),
            choice("schedule", "Schedules", "A schedule did not start its run", "calendar")};
}

} // namespace pindrel
