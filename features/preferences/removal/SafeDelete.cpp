#include "features/preferences/removal/SafeDelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pindrel {

bool isInsideFolder(const QString& path, const QString& folder)
{
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

DeletableCheck checkDeletable(const QString& path, const QString& home)
{
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    if (canonicalHome.isEmpty() || canonicalHome == QLatin1String("/"))
        return {std::nullopt, QStringLiteral("the home folder cannot be found")};
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return {std::nullopt, QStringLiteral("it is not an absolute path")};
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return {std::nullopt, QStringLiteral("it does not exist")};
    if (canonical == QLatin1String("/") || canonical == canonicalHome || !isInsideFolder(canonical, canonicalHome))
        return {std::nullopt, QStringLiteral("it is not a folder of its own inside your home folder")};
    return {canonical, {}};
}

std::optional<QString> deleteInsideHome(const QString& path, const QString& home)
{
    const QFileInfo link(path);
    if (!link.exists() && !link.isSymLink())
        return std::nullopt;
    const DeletableCheck check = checkDeletable(path, home);
    if (!check.canonical)
        return check.refusal;
    const QFileInfo target(*check.canonical);
    const bool removed = target.isDir() ? QDir(*check.canonical).removeRecursively() : QFile::remove(*check.canonical);
    if (!removed)
        return QStringLiteral("not everything in it could be deleted");
    // A link that led there goes too, when it sits inside the home itself.
    if (link.isSymLink() && isInsideFolder(QFileInfo(link.absolutePath()).canonicalFilePath(),
                                           QFileInfo(home).canonicalFilePath()))
        QFile::remove(link.absoluteFilePath());
    return std::nullopt;
}

} // namespace pindrel
