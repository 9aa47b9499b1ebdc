#pragma once
// The texts and rules of the mapping editor's two grids that are more than a binding: the row estimate,
// a table pair's status and the confirmations' messages.

#include "design/theme/StatusRole.h"
#include "features/mapping/model/PairFilter.h"
#include "records/mapping/TablePair.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pindrel::mappingtext {

/// "—" for 0, the count below 1,000 (negatives too), whole thousands with "k", else millions with one
/// decimal and "M". The same in every locale.
QString abbreviatedEstimate(std::int64_t count);

struct PairStatus {
    QString text;
    StatusRole role = StatusRole::neutral;
    QString symbol;
    /// The messages behind the count, one a line; empty for none.
    QString help;
};

/// Unpaired first, then errors, then warnings, else OK.
PairStatus pairStatus(const TablePair& pair);

/// "42 tables", also for one.
QString tableCountText(std::int64_t count);
QString resetAllMessage(bool hasManualEdits);
QString resetColumnsMessage(const QString& table);
/// The hover help of a cast cell.
QString castHelp(const QString& cast);
/// The cast an edit ends with: the draft without spaces and tabs at its ends; none when that is the cast
/// already.
std::optional<QString> committedCast(const QString& draft, const QString& cast);
/// "column: message" when the warning names a column, else the message.
QString warningText(const MappingWarning& warning);

/// The filter menu's item.
QString filterTitle(PairFilter filter);
/// The filter cell's hover help: the filter itself, or that there is none.
QString filterHelp(const std::string& filter);
/// "12 cols".
QString columnCount(std::size_t count);
/// A table or column's detail when it has no counterpart on the target.
QString notOnTarget();
/// The target table menu without tables; `database` is the target's name when chosen.
QString noTargetTables(const std::optional<QString>& database);
/// A target column's detail, and the cast field's placeholder: the target type, or what stands for none.
QString targetColumnDetail(const std::string& targetType);
QString castPlaceholder(const std::string& targetType);
/// The target picker's first item and a name another pair uses.
QString clearSelection();
QString usedBy(const QString& claimant);
/// The column grid without columns: the table is not paired yet, or its target has none.
QString noTargetTableYet(const QString& table);
QString noColumns(const std::string& targetTable);

} // namespace pindrel::mappingtext
