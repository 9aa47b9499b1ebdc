/*
 * Serves the stored table records to a QML grid as ready text, numbers and small maps. Values are
 * converted in data() at each request and no converted copy is kept, while roleNames() gives QML
 * the names to ask by. New records come in through setTables(), which passes both the stored list
 * and the new one to the base class's takeTables(); rowCount() and data() read that same stored
 * list.
 */
#include "features/snapshots/runview/SnapshotTableRows.h"

#include "features/runs/format/RunFormat.h"
#include "features/snapshots/text/SnapshotText.h"

namespace pindrel {

int SnapshotTableRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a row, and the rows of this flat list have none.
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
        // Gives 0 both for a table at its start and for one with no fraction; HasBarRole tells the
        // two apart.
        return snapshottext::tableProgress(table).fraction.value_or(0);
    case ProgressLabelRole:
        return snapshottext::tableProgress(table).label;
    case ErrorRole:
        return QString::fromStdString(table.error.value_or(std::string()));
    // One map lets the cell take title and role in a single assignment, under the keys
    // SnapshotTableState::setValue() reads.
    case StatePillRole: {
        const snapshottext::Pill state = snapshottext::tableState(table);
        return QVariantMap{{QStringLiteral("title"), state.title}, {QStringLiteral("role"), static_cast<int>(state.role)}};
    }
    // The keys must match those in SnapshotTableProgress::setValue(), where a missing one would
    // read as false, 0 or empty text.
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

void SnapshotTableRows::setTables(std::vector<SnapshotRunTable> tables) { takeTables(tables_, std::move(tables)); }

} // namespace pindrel
