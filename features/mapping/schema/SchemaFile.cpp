#include "features/mapping/schema/SchemaFile.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace pindrel {

QString proposedSchemaFileName(const QString& database)
{
    QString name = database + QStringLiteral("-schema.sql");
    name.replace(u'/', u'_');
    return name;
}

QUrl proposedSchemaLocation(const QString& fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(fileName));
}

std::optional<QString> writeSchemaFile(const QUrl& location, const std::string& text)
{
    if (!location.isLocalFile() && !location.scheme().isEmpty())
        return QStringLiteral("Choose a file on this computer.");
    const QString path = location.isLocalFile() ? location.toLocalFile() : location.path();
    if (path.isEmpty())
        return QStringLiteral("No file was chosen.");
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not write %1: %2").arg(shown, file.errorString());
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Could not write %1: %2").arg(shown, reason);
    }
    if (!file.commit())
        return QStringLiteral("Could not write %1: %2").arg(shown, file.errorString());
    return std::nullopt;
}

} // namespace pindrel
