/*
 * Asks the session bus daemon, in one blocking call, whether the given name has an owner; no
 * answer is cached.
 */
#include "platform/session/RunningApplications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace pindrel::platform {

bool SessionBusApplications::isRunning(const std::string& bundleID) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner");
    ask << QString::fromStdString(bundleID);
    const QDBusMessage reply = bus.call(ask, QDBus::Block, int(deadline_.count()));
    // A timeout and an error reply both arrive as a message of another type, so either one reads
    // as not running.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().toBool();
}

} // namespace pindrel::platform
