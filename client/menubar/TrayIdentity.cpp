/*
 * Works out the name and desktop entry id to show for the running program. The path goes from
 * executable to application bundle, from there to the install prefix, and on to the desktop entry
 * whose Name is read. When a step finds nothing, the built-in identity is used whole, so an
 * installed id never comes with the built-in name.
 */
#include "client/menubar/TrayIdentity.h"

#include "client/menubar/MenuBarHelper.h"
#include "platform/paths/Paths.h"
#include "platform/process/RunningBundle.h"

#include <QDir>
#include <QFile>

namespace pindrel {
namespace {

const QString kInstalledBundle = QStringLiteral("/lib/pindrel/Pindrel.app");

/// The escapes a desktop entry's string values may hold.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept, which also keeps the read
        // below inside the string.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        // Takes the backslash and its partner together, so two backslashes followed by n give one
        // backslash and an n, not a line break.
        switch (value[++i].unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        default: out.append(value[i]); break;
        }
    }
    return out;
}

} // namespace

std::optional<QString> installPrefix(const QString& applicationBundle)
{
    // Removes a trailing or doubled slash that would defeat the suffix test.
    const QString bundle = QDir::cleanPath(applicationBundle);
    if (!bundle.endsWith(kInstalledBundle))
        return std::nullopt;
    // /usr/lib/pindrel/Pindrel.app gives /usr.
    return bundle.chopped(kInstalledBundle.size());
}

QString installedDesktopEntry(const QString& prefix)
{
    return prefix + QStringLiteral("/share/applications/") + QString::fromLatin1(platform::kApplicationID)
        + QStringLiteral(".desktop");
}

std::optional<QString> applicationBundleOf(const std::string& executable)
{
    const std::optional<std::string> bundle = platform::bundleOf(executable);
    if (!bundle)
        return std::nullopt;
    QString path = QDir::cleanPath(QString::fromStdString(*bundle));
    // The leading slash makes the suffix match only from the start of a path component.
    const QString item = QLatin1Char('/') + QString::fromUtf8(MenuBarHelper::kBundledItemPath.data(),
                                                              qsizetype(MenuBarHelper::kBundledItemPath.size()));
    // The tray program's bundle lies inside the application's, so its inner path is cut off; the
    // window's own bundle passes through unchanged.
    if (path.endsWith(item))
        path.chop(item.size());
    return path;
}

std::optional<QString> desktopEntryName(const QString& file)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inEntryGroup = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Another group's header clears the flag, so a Name further down in that group is not
            // taken.
            inEntryGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The key must be exactly Name, so a translated Name[de] is passed over. Only the first
        // equals sign splits the line; later ones stay in the value.
        if (!inEntryGroup || equals < 0 || line.left(equals).trimmed() != QStringLiteral("Name"))
            continue;
        const QString name = unescaped(line.mid(equals + 1).trimmed());
        return name.isEmpty() ? std::nullopt : std::optional(name);
    }
    return std::nullopt;
}

TrayIdentity TrayIdentity::of(const std::optional<QString>& applicationBundle)
{
    const std::optional<QString> prefix = applicationBundle ? installPrefix(*applicationBundle) : std::nullopt;
    if (!prefix)
        return {};
    const std::optional<QString> name = desktopEntryName(installedDesktopEntry(*prefix));
    if (!name)
        return {};
    return {*name, QString::fromLatin1(platform::kApplicationID)};
}

const TrayIdentity& TrayIdentity::ofRunningProgram()
{
    // Worked out on the first call and kept until the program ends, so a desktop entry installed
    // later is not noticed.
    static const TrayIdentity identity = of(applicationBundleOf(platform::runningExecutablePath()));
    return identity;
}

} // namespace pindrel
