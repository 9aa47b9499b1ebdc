/*
 * Names, places and writes a schema script. The proposal functions touch no file, while
 * writeSchemaFile turns the chosen URL into a path and returns a message for the user on failure.
 */
#include "features/mapping/schema/SchemaFile.h"

#include "features/mapping/text/SchemaToolsText.h"
#include "platform/files/WholeFile.h"

#include <QDir>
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
    // The system may name a documents folder that does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(fileName));
}

std::optional<QString> writeSchemaFile(const QUrl& location, const std::string& text)
{
    // A URL with no scheme passes as a plain path, while one such as https is refused. An empty
    // URL gets past this test and ends at the empty path below.
    if (!location.isLocalFile() && !location.scheme().isEmpty())
        return mappingtext::notALocalFile();
    const QString path = location.isLocalFile() ? location.toLocalFile() : location.path();
    if (path.isEmpty())
        return mappingtext::noFileChosen();
    const QString shown = QDir::toNativeSeparators(path);
    if (const auto reason = platform::writeWholeFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))))
        return mappingtext::couldNotWrite(shown, *reason);
    return std::nullopt;
}

} // namespace pindrel
