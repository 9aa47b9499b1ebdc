/*
 * Serves the compared tables of a run to QML as a flat list, one row per table, with cells already
 * turned into text. setTables() passes new records to the base class together with the stored
 * vector, and data() formats from that vector on each request. A skipped table gets a dash instead
 * of row counts, so it can't be mistaken for one that was read and found empty.
 */
#include "features/comparisons/run/ComparisonRunTables.h"

#include "features/comparisons/text/CompareText.h"
#include "features/runs/format/RunFormat.h"
#include "records/runs/RunState.h"

namespace pindrel {
namespace {

// Skipped is the one state that counts as unchecked; a pending or failed table still shows its
// stored figures, zeros included.
bool checked(const ComparisonTable& t) { return t.state != runs::tableState::skipped; }

QString countText(std::int64_t value, bool isChecked)
{
    return isChecked ? runformat::decimal(value) : QStringLiteral("\u2014");
}

// Must branch the same way as difference(), since one gives a cell's text and the other its style:
// unchecked is a dash with 0, a checked 0 is "0" with 1, and 12 is its count with 2.
int differenceStyle(std::int64_t value, bool isChecked)
{
    if (!isChecked)
        return 0;
    return value == 0 ? 1 : 2;
}

QString difference(std::int64_t value, bool isChecked)
{
    if (!isChecked)
        return QStringLiteral("\u2014");
    return value == 0 ? QStringLiteral("0") : runformat::decimal(value);
}

} // namespace

void ComparisonRunTables::setTables(const std::vector<ComparisonTable>& tables) { takeTables(tables_, tables); }

// A valid parent means a row of this list, and rows have no children.
int ComparisonRunTables::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ComparisonRunTables::data(const QModelIndex& index, int role) const
{
    // Turns away invalid, foreign and out-of-range indexes, which the unchecked vector access
    // below relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ComparisonTable& t = tables_[static_cast<std::size_t>(index.row())];
    const bool c = checked(t);
    switch (role) {
    case Qt::DisplayRole:
    case SourceTableRole:
        return QString::fromStdString(t.sourceTable);
    case TargetLineRole:
        return t.targetTable == t.sourceTable ? QString() : QStringLiteral("\u2192 ") + QString::fromStdString(t.targetTable);
    case SourceRowsRole:
        return countText(t.sourceRows, c);
    case TargetRowsRole:
        return countText(t.targetRows, c);
    case MissingRole:
        return difference(t.missing, c);
    case DifferingRole:
        return difference(t.differing, c);
    case ExtraRole:
        return difference(t.extra, c);
    case MissingStyleRole:
        return differenceStyle(t.missing, c);
    case DifferingStyleRole:
        return differenceStyle(t.differing, c);
    case ExtraStyleRole:
        return differenceStyle(t.extra, c);
    case TimeRole:
        // Milliseconds become seconds, so 1500 is passed on as 1.5; a table with no time yet shows
        // a dash.
        return t.activeMs > 0 ? runformat::elapsed(static_cast<double>(t.activeMs) / 1000.0) : QStringLiteral("\u2014");
    case PillTitleRole:
        return comparetext::tableStatus(t).title;
    case PillRoleRole:
        return static_cast<int>(comparetext::tableStatus(t).role);
    case ErrorRole:
        return t.error ? QString::fromStdString(*t.error) : QString();
    case ReviewableRole:
        return comparetext::reviewable(t);
    default:
        return {};
    }
}

QHash<int, QByteArray> ComparisonRunTables::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks its binding without a C++ error. A
    // new role needs an entry here as well as a case in data().
    return {
        {SourceTableRole, "sourceTable"}, {TargetLineRole, "targetLine"},   {SourceRowsRole, "sourceRows"},
        {TargetRowsRole, "targetRows"},   {MissingRole, "missing"},         {DifferingRole, "differing"},
        {ExtraRole, "extra"},             {MissingStyleRole, "missingStyle"}, {DifferingStyleRole, "differingStyle"},
        {ExtraStyleRole, "extraStyle"},   {TimeRole, "time"},               {PillTitleRole, "pillTitle"},
        {PillRoleRole, "pillRole"},       {ErrorRole, "error"},             {ReviewableRole, "reviewable"},
    };
}

} // namespace pindrel
