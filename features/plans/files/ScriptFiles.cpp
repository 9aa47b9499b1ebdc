/*
 * Builds the save panel's starting location from a folder that exists and the proposed file name.
 */
#include "features/plans/files/ScriptFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace pindrel {

QUrl ScriptFiles::proposedLocation(const QString& fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that was never created.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(fileName));
}

} // namespace pindrel
