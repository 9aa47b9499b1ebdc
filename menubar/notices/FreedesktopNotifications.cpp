/*
 * Talks to the session's notification service over D-Bus with asynchronous calls, so no method
 * blocks on a reply. A permission check asks for the service's capabilities; the answer settles
 * the permission and, through bodyMarkup_, whether post escapes the texts it sends. The ids the
 * service returns are kept in posted_, against which the signal handlers check clicks and from
 * which closed notifications are dropped. Permission has to be checked before the first post, or a
 * service that reads markup gets unescaped text.
 */
#include "menubar/notices/FreedesktopNotifications.h"

#include "menubar/text/TrayText.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace pindrel::menubar {
namespace {

constexpr int kCallTimeoutMs = 10'000;
// The action the service sends for a click on the notification itself.
const QString kDefaultAction = QStringLiteral("default");

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, TrayIdentity identity, QObject* parent)
    : NotificationCenter(parent), bus_(std::move(bus)), identity_(std::move(identity))
{
    if (!bus_.isConnected())
        return;
    // The empty service name accepts these signals from whichever sender, so the id check in
    // actionInvoked is what singles out our notifications.
    bus_.connect(QString(), QString::fromLatin1(path), QString::fromLatin1(interface), QStringLiteral("ActionInvoked"),
                 this, SLOT(actionInvoked(uint, QString)));
    bus_.connect(QString(), QString::fromLatin1(path), QString::fromLatin1(interface),
                 QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

void FreedesktopNotifications::permission(std::function<void(Permission)> done)
{
    // Without a bus done runs before this call returns; otherwise it runs later, from the watcher.
    if (!bus_.isConnected()) {
        done(Permission::denied);
        return;
    }
    // Asking for the capabilities also starts a service the bus can activate.
    const QDBusMessage ask = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                            QString::fromLatin1(interface),
                                                            QStringLiteral("GetCapabilities"));
    // The watcher is a child of this object: destroyed together, they leave done uncalled.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, done = std::move(done)](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        // A missing service, a time-out and a reply of another type all arrive here as an error.
        if (reply.isError()) {
            done(Permission::denied);
            return;
        }
        bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
        done(Permission::authorized);
    });
}

void FreedesktopNotifications::requestPermission(std::function<void()> done)
{
    done();
}

void FreedesktopNotifications::post(const NotificationRequest& request,
                                    std::function<void(std::optional<QString>)> done)
{
    if (!bus_.isConnected()) {
        done(QStringLiteral("there is no session bus"));
        return;
    }
    // Notify has no subtitle field, so the subtitle becomes the body's first line. The title is
    // not read as markup and goes out as written.
    const QString subtitle = bodyMarkup_ ? trayText(TraySink::notificationMarkup, request.subtitle) : request.subtitle;
    const QString text = bodyMarkup_ ? trayText(TraySink::notificationMarkup, request.body) : request.body;
    const QString body = subtitle.isEmpty() ? text : subtitle + QLatin1Char('\n') + text;
    QVariantMap hints;
    hints.insert(QStringLiteral("suppress-sound"), !request.sound);
    if (!identity_.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), identity_.desktopEntry);

    QDBusMessage notify = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                         QString::fromLatin1(interface), QStringLiteral("Notify"));
    // The id 0 replaces no earlier notification, and the expiry -1 leaves the duration to the
    // service. The action list holds pairs of key and label.
    notify << identity_.name << uint(0) << QString() << request.title << body
           << QStringList{kDefaultAction, QStringLiteral("Open Pindrel")} << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, done = std::move(done)](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            done(reply.error().message().isEmpty() ? reply.error().name() : reply.error().message());
            return;
        }
        posted_.insert(reply.value());
        done(std::nullopt);
    });
}

void FreedesktopNotifications::actionInvoked(uint id, const QString&)
{
    // The action's key needs no test, as post offers only one action.
    if (posted_.count(id))
        emit activated();
}

void FreedesktopNotifications::notificationClosed(uint id, uint)
{
    // Closings of other programs' notifications arrive too; erasing an id that is not in the set
    // does nothing.
    posted_.erase(id);
}

} // namespace pindrel::menubar
