/*
 * Sets a database name or a path into the sheet's fixed words, exactly as given, without trimming
 * or quoting it.
 */
#include "features/comparisons/text/ReconcileSheetWords.h"

namespace pindrel {

QString ReconcileSheetWords::writeTo(const QString& database) { return QStringLiteral("Write to ") + database; }

QString ReconcileSheetWords::typeToConfirm(const QString& database)
{
    return QStringLiteral("Type ") + database + QStringLiteral(" to confirm");
}

QString ReconcileSheetWords::scriptPathOrNone(const QString& path)
{
    // Only an empty path counts as none chosen; a path of spaces is shown as it is.
    return path.isEmpty() ? QStringLiteral("No file chosen yet") : path;
}

QString ReconcileSheetWords::primaryAction(bool writingScript)
{
    return writingScript ? QStringLiteral("Save Script") : QStringLiteral("Reconcile");
}

} // namespace pindrel
