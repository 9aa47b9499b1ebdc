#include "features/plans/files/ScriptFile.h"

#include <QSaveFile>

namespace pindrel {

std::optional<QString> writeScriptFile(const QUrl& location, const std::string& text)
{
    const QString path = location.isLocalFile() ? location.toLocalFile() : location.toString();
    if (path.isEmpty())
        return QStringLiteral("No file was chosen.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace pindrel
