/*
 * Turns the paths into file URLs and sends them to the file manager in one asynchronous ShowItems
 * call. The folder callback is the fallback both when the bus is not connected and when the reply
 * is an error.
 */
#include "platform/files/FileReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pindrel::platform {

FileManagerReveal::FileManagerReveal(QDBusConnection bus, OpenFolder openFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), openFolder_(std::move(openFolder))
{
}

bool FileManagerReveal::reveal(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    QStringList uris;
    // One empty or relative path rejects the whole list before anything is sent.
    for (const QString& path : paths) {
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            return false;
        uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    const QString folder = QFileInfo(paths.front()).absolutePath();
    if (!bus_.isConnected()) {
        if (openFolder_)
            openFolder_(folder);
        return true;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Answered on the event loop: a file manager that is slow to start never holds the caller up.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // True tells only that the request went out; a later error shows up here alone. `folder` is
    // captured by value because reveal has returned by then.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, folder](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError() && openFolder_)
            openFolder_(folder);
    });
    return true;
}

} // namespace pindrel::platform
