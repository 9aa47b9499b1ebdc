/*
 * Resolves the chosen location to a path and passes the script's bytes to the platform's file
 * writer, whose answer is returned unchanged.
 */
#include "features/plans/files/ScriptFile.h"

#include "features/plans/files/ScriptWords.h"
#include "platform/files/WholeFile.h"

namespace pindrel {

std::optional<QString> writeScriptFile(const QUrl& location, const std::string& text)
{
    // A plain path without the file scheme is not a local file to QUrl, so its text serves as the
    // path.
    const QString path = location.isLocalFile() ? location.toLocalFile() : location.toString();
    if (path.isEmpty())
        return ScriptWords::noFileChosen();
    return platform::writeWholeFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace pindrel
