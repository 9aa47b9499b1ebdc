/*
 * Decides whether a path may be deleted, then deletes it. deleteInsideHome relies on
 * checkDeletable, which resolves path and home to canonical form and compares them with
 * isInsideFolder; the deletion then works on the canonical result, not on the text passed in.
 */
#include "features/preferences/removal/SafeDelete.h"

#include "features/preferences/text/RemovalText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pindrel {

bool isInsideFolder(const QString& path, const QString& folder)
{
    // The slash added below keeps siblings out: with folder /home/u, /home/u/x passes and /home/u2
    // does not.
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

DeletableCheck checkDeletable(const QString& path, const QString& home)
{
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    if (canonicalHome.isEmpty() || canonicalHome == QLatin1String("/"))
        return {std::nullopt, preferencestext::homeNotFound()};
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return {std::nullopt, preferencestext::notAbsolutePath()};
    // Empty for a path that does not exist, a dangling link included.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return {std::nullopt, preferencestext::doesNotExist()};
    if (canonical == QLatin1String("/") || canonical == canonicalHome || !isInsideFolder(canonical, canonicalHome))
        return {std::nullopt, preferencestext::notInsideHome()};
    return {canonical, {}};
}

std::optional<QString> deleteInsideHome(const QString& path, const QString& home)
{
    const QFileInfo link(path);
    // exists() follows links, so a dangling link needs the second test to not count as already
    // gone.
    if (!link.exists() && !link.isSymLink())
        return std::nullopt;
    const DeletableCheck check = checkDeletable(path, home);
    if (!check.canonical)
        return check.refusal;
    const QFileInfo target(*check.canonical);
    const bool removed = target.isDir() ? QDir(*check.canonical).removeRecursively() : QFile::remove(*check.canonical);
    // Returning here leaves a link in place while part of its target remains.
    if (!removed)
        return preferencestext::partlyDeleted();
    // A link that led there goes too, when it sits inside the home itself.
    if (link.isSymLink() && isInsideFolder(QFileInfo(link.absolutePath()).canonicalFilePath(),
                                           QFileInfo(home).canonicalFilePath()))
        QFile::remove(link.absoluteFilePath());
    return std::nullopt;
}

} // namespace pindrel
