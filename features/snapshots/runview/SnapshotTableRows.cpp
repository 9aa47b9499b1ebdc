#include "features/snapshots/runview/SnapshotTableRows.h"

#include "features/runs/format/RunFormat.h"
#include "features/runs/rows/RowRoles.h"
#include "features/snapshots/texts/SnapshotTexts.h"

#include <algorithm>

namespace pindrel {

int SnapshotTableRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SnapshotTableRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const SnapshotRunTable& table = tables_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case TableRole:
        return QString::fromStdString(table.sourceTable);
    case RowsCopiedRole:
        return runformat::decimal(table.rowsCopied);
    case ClearedRole:
        return snapshottext::cleared(table);
    case StateTitleRole:
        return snapshottext::tableState(table).title;
    case StateRoleRole:
        return static_cast<int>(snapshottext::tableState(table).role);
    case TimeRole:
        return runformat::elapsed(static_cast<double>(table.activeMs) / 1000.0);
    case RateRole:
        return snapshottext::tableRate(table);
    case HasBarRole:
        return snapshottext::tableProgress(table).fraction.has_value();
    case FractionRole:
        return snapshottext::tableProgress(table).fraction.value_or(0);
    case ProgressLabelRole:
        return snapshottext::tableProgress(table).label;
    case ErrorRole:
        return QString::fromStdString(table.error.value_or(std::string()));
    case StatePillRole: {
        const snapshottext::Pill state = snapshottext::tableState(table);
        return QVariantMap{{QStringLiteral("title"), state.title}, {QStringLiteral("role"), static_cast<int>(state.role)}};
    }
    case ProgressRole: {
        const snapshottext::Progress progress = snapshottext::tableProgress(table);
        return QVariantMap{{QStringLiteral("hasBar"), progress.fraction.has_value()},
                           {QStringLiteral("fraction"), progress.fraction.value_or(0)},
                           {QStringLiteral("label"), progress.label},
                           {QStringLiteral("error"), QString::fromStdString(table.error.value_or(std::string()))}};
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SnapshotTableRows::roleNames() const
{
    return {
        {TableRole, "table"},         {RowsCopiedRole, "rowsCopied"},   {ClearedRole, "cleared"},
        {StateTitleRole, "stateTitle"}, {StateRoleRole, "stateRole"},   {TimeRole, "time"},
        {RateRole, "rate"},           {HasBarRole, "hasBar"},           {FractionRole, "fraction"},
        {ProgressLabelRole, "progressLabel"}, {ErrorRole, "error"},   {StatePillRole, "statePill"},
        {ProgressRole, "progress"},
    };
}

void SnapshotTableRows::setTables(std::vector<SnapshotRunTable> tables)
{
    // The engine lists a run's tables in a fixed order and adds the ones it reaches at the end.
    const bool grows = tables.size() >= tables_.size()
        && std::equal(tables_.begin(), tables_.end(), tables.begin(),
                      [](const SnapshotRunTable& a, const SnapshotRunTable& b) { return a.sourceTable == b.sourceTable; });
    if (!grows) {
        beginResetModel();
        tables_ = std::move(tables);
        endResetModel();
        emit countChanged();
        return;
    }
    const QList<int> roles = rowroles::all(*this);
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (tables[i] == tables_[i])
            continue;
        const QModelIndex at = index(static_cast<int>(i));
        const QList<QVariant> before = rowroles::values(*this, at, roles);
        tables_[i] = std::move(tables[i]);
        if (const QList<int> moved = rowroles::moved(*this, at, before, roles); !moved.isEmpty())
            emit dataChanged(at, at, moved);
    }
    if (tables.size() == tables_.size())
        return;
    beginInsertRows({}, count(), static_cast<int>(tables.size()) - 1);
    tables_.insert(tables_.end(), std::make_move_iterator(tables.begin() + static_cast<std::ptrdiff_t>(tables_.size())),
                   std::make_move_iterator(tables.end()));
    endInsertRows();
    emit countChanged();
}

} // namespace pindrel
