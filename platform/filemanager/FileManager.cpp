/*
 * Asks the session's file manager to show a local path, with one blocking D-Bus call whose reply
 * type decides the result.
 */
#include "platform/filemanager/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace pindrel::platform {

bool showItemInFileManager(const std::string& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(QString::fromStdString(path)).toString()} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    // An error reply, or none within 5000 ms, gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace pindrel::platform
