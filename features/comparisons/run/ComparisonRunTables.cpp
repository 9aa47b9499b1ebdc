#include "features/comparisons/run/ComparisonRunTables.h"

#include "features/comparisons/text/CompareText.h"
#include "features/runs/format/RunFormat.h"
#include "features/runs/rows/RowRoles.h"

#include <algorithm>

namespace pindrel {
namespace {

bool checked(const ComparisonTable& t) { return t.state != "skipped"; }

QString countText(std::int64_t value, bool isChecked)
{
    return isChecked ? runformat::decimal(value) : QStringLiteral("\u2014");
}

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

void ComparisonRunTables::setTables(const std::vector<ComparisonTable>& tables)
{
    // The engine lists a run's tables in a fixed order and adds the ones it reaches at the end.
    const bool grows = tables.size() >= tables_.size()
        && std::equal(tables_.begin(), tables_.end(), tables.begin(),
                      [](const ComparisonTable& a, const ComparisonTable& b) { return a.sourceTable == b.sourceTable; });
    if (!grows) {
        const int before = count();
        beginResetModel();
        tables_ = tables;
        endResetModel();
        if (before != count())
            emit countChanged();
        return;
    }
    const QList<int> roles = rowroles::all(*this);
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i] == tables[i])
            continue;
        const QModelIndex at = index(static_cast<int>(i));
        const QList<QVariant> before = rowroles::values(*this, at, roles);
        tables_[i] = tables[i];
        if (const QList<int> moved = rowroles::moved(*this, at, before, roles); !moved.isEmpty())
            emit dataChanged(at, at, moved);
    }
    if (tables.size() == tables_.size())
        return;
    beginInsertRows({}, count(), static_cast<int>(tables.size()) - 1);
    tables_.insert(tables_.end(), tables.begin() + static_cast<std::ptrdiff_t>(tables_.size()), tables.end());
    endInsertRows();
    emit countChanged();
}

int ComparisonRunTables::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ComparisonRunTables::data(const QModelIndex& index, int role) const
{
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
    return {
        {SourceTableRole, "sourceTable"}, {TargetLineRole, "targetLine"},   {SourceRowsRole, "sourceRows"},
        {TargetRowsRole, "targetRows"},   {MissingRole, "missing"},         {DifferingRole, "differing"},
        {ExtraRole, "extra"},             {MissingStyleRole, "missingStyle"}, {DifferingStyleRole, "differingStyle"},
        {ExtraStyleRole, "extraStyle"},   {TimeRole, "time"},               {PillTitleRole, "pillTitle"},
        {PillRoleRole, "pillRole"},       {ErrorRole, "error"},             {ReviewableRole, "reviewable"},
    };
}

} // namespace pindrel
