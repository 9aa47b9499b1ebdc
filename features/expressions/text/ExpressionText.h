#pragma once
// How the expression editor words its column and outcome: the subtitle, the suggestion chips' labels and
// the line shown when the table had no row to try the expression on.

#include <QString>
#include <QStringList>

namespace pindrel::expressiontext {

/// "orders.status — varchar(255) into text" ("the target" when there is no target type).
QString expressionSubtitle(const QString& table, const QString& column, const QString& sourceType,
                           const QString& targetType);
/// The four chips' labels, in the order of their snippets.
QStringList suggestionLabels();
QString noRows();

} // namespace pindrel::expressiontext
