/*
 * Turns local paths into file URIs and sends them in one message over the session bus, with the
 * desktop's URL opener as the fallback when the message cannot be sent.
 */
#include "features/comparisons/export/FileReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace pindrel {

void FileManagerReveal::reveal(const QStringList& paths)
{
    // The fallback at the end takes the first path, so an empty list has to leave here.
    if (paths.isEmpty())
        return;
    QStringList uris;
    for (const QString& path : paths)
        uris << QUrl::fromLocalFile(path).toString();
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // ShowItems takes the URI list and then a startup id, in that order.
    call << uris << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.send(call))
        return;
    // Without a file manager on the bus, the folder is opened: a folder, never one of the files.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(paths.front()).absolutePath()));
}

} // namespace pindrel
