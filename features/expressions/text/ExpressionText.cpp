/*
 * Builds the expression editor's wording from its arguments alone and keeps no state. Only the
 * subtitle has a special case: with an empty target type, orders.status of varchar(255) reads
 * "orders.status — varchar(255) into the target".
 */
#include "features/expressions/text/ExpressionText.h"

namespace pindrel::expressiontext {

QString expressionSubtitle(const QString& table, const QString& column, const QString& sourceType,
                           const QString& targetType)
{
    return table + u'.' + column + QStringLiteral(" — ") + sourceType + QStringLiteral(" into ")
        + (targetType.isEmpty() ? QStringLiteral("the target") : targetType);
}

QStringList suggestionLabels()
{
    return {QStringLiteral("Uppercase"), QStringLiteral("Default empty"), QStringLiteral("Truncate"),
            QStringLiteral("Status code")};
}

QString noRows() { return QStringLiteral("This table has no rows, so the expression could not be tried."); }

} // namespace pindrel::expressiontext
