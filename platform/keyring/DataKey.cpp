/*
 * Finds the keyring items that carry the given service and the data key's account, then deletes
 * them one by one with blocking calls on the session bus. The search reply supplies the object
 * paths, and each path is the target of its own Delete call. The first failure ends the loop, so
 * items deleted before it stay deleted although the result is false.
 */
#include "platform/keyring/DataKey.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMap>

namespace pindrel::platform {
namespace {

constexpr const char* kSecrets = "org.freedesktop.secrets";
// Counts for each call, not for the whole deletion: one search and three items can block for up to
// 4 × 10 s = 40 s.
constexpr int kBusTimeoutMs = 10000;

} // namespace

bool deleteDataKey(const std::string& service)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    using Attributes = QMap<QString, QString>;
    // Qt can put the map into a message only once its type is registered, so this comes before the
    // search is filled.
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage search = QDBusMessage::createMethodCall(kSecrets, QStringLiteral("/org/freedesktop/secrets"),
                                                         QStringLiteral("org.freedesktop.Secret.Service"),
                                                         QStringLiteral("SearchItems"));
    const Attributes attributes{{QStringLiteral("service"), QString::fromStdString(service)},
                                {QStringLiteral("account"), QString::fromLatin1(kDataKeyAccount)}};
    search << QVariant::fromValue(attributes);
    const QDBusMessage found = bus.call(search, QDBus::Block, kBusTimeoutMs);
    // An error or a timeout also comes back as a message, told apart only by its type.
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().isEmpty())
        return false;
    // Locked items (the second list) would need the user to unlock the collection: left alone.
    const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(0));
    if (unlocked.isEmpty())
        return false;
    for (const QDBusObjectPath& item : unlocked) {
        QDBusMessage remove = QDBusMessage::createMethodCall(kSecrets, item.path(),
                                                             QStringLiteral("org.freedesktop.Secret.Item"),
                                                             QStringLiteral("Delete"));
        const QDBusMessage reply = bus.call(remove, QDBus::Block, kBusTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        // A prompt other than "/" means the service wants confirmation first: nothing was deleted.
        if (qdbus_cast<QDBusObjectPath>(reply.arguments().at(0)).path() != QLatin1String("/"))
            return false;
    }
    return true;
}

} // namespace pindrel::platform
