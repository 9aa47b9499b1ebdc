/*
 * Supplies the platform's file revealer with the session bus and a callback that opens a folder.
 */
#include "features/runs/files/DesktopReveal.h"

#include <QDesktopServices>
#include <QUrl>

namespace pindrel {

std::unique_ptr<platform::FileManagerReveal> desktopReveal()
{
    return std::make_unique<platform::FileManagerReveal>(QDBusConnection::sessionBus(), [](const QString& folder) {
        // fromLocalFile escapes characters such as # and %, which would otherwise be read as URL
        // syntax.
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
}

} // namespace pindrel
