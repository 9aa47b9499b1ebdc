#include "app/AppCommands.h"

#include "client/support/SupportDiagnostics.h"
#include "client/support/SupportLinks.h"
#include "features/shell/root/AppVersion.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace pindrel {

AppCommands::AppCommands(bool canCheckForUpdates, std::function<void()> checkForUpdates, UrlOpener openUrl,
                         QObject* parent)
    : QObject(parent),
      canCheck_(canCheckForUpdates),
      check_(std::move(checkForUpdates)),
      openUrl_(openUrl ? std::move(openUrl) : UrlOpener([](const QUrl& url) { QDesktopServices::openUrl(url); }))
{
}

QString AppCommands::credits()
{
    return QStringLiteral("Pindrel-VORL Desktop is a trademark of Pindrel Labs.");
}

QString AppCommands::versionLine()
{
    const auto version = appVersion();
    if (!version)
        return QString();
    return QStringLiteral("Version ") + version->mid(1);
}

void AppCommands::checkForUpdates()
{
    if (canCheck_ && check_)
        check_();
}

void AppCommands::openHelp()
{
    openUrl_(SupportLinks::help());
}

QUrl AppCommands::contactSupportUrl()
{
    return SupportLinks::newRequest(std::nullopt, SupportDiagnostics::current());
}

void AppCommands::contactSupport()
{
    openUrl_(contactSupportUrl());
}

} // namespace pindrel
