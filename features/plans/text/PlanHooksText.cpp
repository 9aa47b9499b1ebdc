/*
 * Builds the hooks sheet's sentences by inserting the plan name, target database or statement
 * counts into fixed text.
 */
#include "features/plans/text/PlanHooksText.h"

namespace pindrel::plantext {

QString hooksTitle(const QString& planName) { return QStringLiteral("Scripts for ") + planName; }

QString hooksSubtitle(const QString& targetDatabase)
{
    return QStringLiteral("SQL to run on ") + targetDatabase + QStringLiteral(" either side of a reconciliation.");
}

QString hooksInfo(const QString& targetDatabase)
{
    // Adjacent literals join into one string before the database name is appended.
    return QStringLiteral("These run on the same connection as the writes, which is what makes a session setting "
                          "such as SET FOREIGN_KEY_CHECKS = 0 take effect. Pindrel does not read them \u2014 they go "
                          "to ")
        + targetDatabase + QStringLiteral(" exactly as typed.");
}

QString hooksSaved(std::int64_t beforeStatements, std::int64_t afterStatements)
{
    // The first arg() fills %1 and the second %2, so 2 and 1 read "Saved. 2 statement(s) before, 1
    // after."
    return QStringLiteral("Saved. %1 statement(s) before, %2 after.").arg(beforeStatements).arg(afterStatements);
}

} // namespace pindrel::plantext
