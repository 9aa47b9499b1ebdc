/*
 * Carries out the window's menu commands. Help and support links both go through one opening step,
 * which hands the address to the opener and then records a failure text or clears the earlier one.
 * The views learn of either outcome from a single change signal.
 */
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
      openUrl_(openUrl ? std::move(openUrl) : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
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
    // Drops the version's first character, the one ahead of the number. Without a version the line
    // is empty rather than a bare "Version ".
    return QStringLiteral("Version ") + version->mid(1);
}

void AppCommands::checkForUpdates()
{
    // An empty std::function throws when called, so the callback is tested as well as the flag.
    if (canCheck_ && check_)
        check_();
}

void AppCommands::openHelp()
{
    open(SupportLinks::help(), QStringLiteral("the help"));
}

QUrl AppCommands::contactSupportUrl()
{
    return SupportLinks::newRequest(std::nullopt, SupportDiagnostics::current());
}

void AppCommands::contactSupport()
{
    open(contactSupportUrl(), QStringLiteral("a support request"));
}

void AppCommands::open(const QUrl& url, const QString& what)
{
    // Both markers are filled by one arg call, so percent escapes in the encoded address, such as
    // %20, are not taken for markers.
    if (openUrl_(url))
        setOpenFailure(QString());
    else
        setOpenFailure(QStringLiteral("Pindrel could not open %1: no web browser is set up to open links. The address is %2")
                           .arg(what, url.toString(QUrl::FullyEncoded)));
}

void AppCommands::dismissOpenFailure() { setOpenFailure(QString()); }

void AppCommands::setOpenFailure(const QString& text)
{
    // The same failure twice running signals once; a dismissal empties the text, so the next
    // failure signals again.
    if (openFailure_ == text)
        return;
    openFailure_ = text;
    emit openFailureChanged();
}

} // namespace pindrel
