#include "features/reconciliations/run/RunTables.h"

#include "features/reconciliations/text/ReconcileText.h"
#include "features/runs/format/RunFormat.h"
#include "features/runs/rows/RowRoles.h"

#include <algorithm>

namespace pindrel {

int RunTables::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(tables_.size());
}

QVariant RunTables::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ReconciliationTable& t = tables_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case SourceTableRole: return QString::fromStdString(t.sourceTable);
    case TargetLineRole:
        return t.targetTable == t.sourceTable ? QString() : QStringLiteral("\u2192 ") + QString::fromStdString(t.targetTable);
    case InsertedRole: return runformat::decimal(t.inserted);
    case UpdatedRole: return runformat::decimal(t.updated);
    case DeletesRole: return reconcile::tableDeletesCell(t, run_).text;
    case DeletesDangerRole: return reconcile::tableDeletesCell(t, run_).danger;
    case PassesRole: return reconcile::passesText(t);
    case PassesPrimaryRole: return t.attempts >= 2;
    case PassesHelpRole: return reconcile::passesHelp(t);
    case TimeRole: return reconcile::timeText(t);
    case StatusTitleRole: return reconcile::tablePill(t, run_).title;
    case StatusRoleRole: return static_cast<int>(reconcile::tablePill(t, run_).role);
    case ErrorRole: return t.error ? QString::fromStdString(*t.error) : QString();
    default: return {};
    }
}

QHash<int, QByteArray> RunTables::roleNames() const
{
    return {{SourceTableRole, "sourceTable"}, {TargetLineRole, "targetLine"},   {InsertedRole, "inserted"},
            {UpdatedRole, "updated"},         {DeletesRole, "deletes"},         {DeletesDangerRole, "deletesDanger"},
            {PassesRole, "passes"},           {PassesPrimaryRole, "passesPrimary"}, {PassesHelpRole, "passesHelp"},
            {TimeRole, "time"},               {StatusTitleRole, "statusTitle"}, {StatusRoleRole, "statusRole"},
            {ErrorRole, "error"}};
}

void RunTables::setRun(const Reconciliation& run)
{
    std::vector<ReconciliationTable> tables = run.tables.value_or(std::vector<ReconciliationTable>{});
    // The run's own flags (script, deletes allowed) word every row.
    const bool wordingChanged = run.wroteScript() != run_.wroteScript() || run.allowedDeletes != run_.allowedDeletes;
    // The engine lists a run's tables in a fixed order and adds the ones it reaches at the end.
    const bool grows = tables.size() >= tables_.size()
        && std::equal(tables_.begin(), tables_.end(), tables.begin(),
                      [](const ReconciliationTable& a, const ReconciliationTable& b) { return a.sourceTable == b.sourceTable; });
    if (!grows) {
        run_ = run;
        beginResetModel();
        tables_ = std::move(tables);
        endResetModel();
        emit countChanged();
        return;
    }
    // The wording reads the run: the rows that may move are read before the fresh run and tables stand.
    const QList<int> roles = rowroles::all(*this);
    std::vector<std::pair<std::size_t, QList<QVariant>>> touched;
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables[i] != tables_[i] || wordingChanged)
            touched.emplace_back(i, rowroles::values(*this, index(static_cast<int>(i)), roles));
    run_ = run;
    for (const auto& [i, before] : touched)
        tables_[i] = std::move(tables[i]);
    for (const auto& [i, before] : touched) {
        const QModelIndex at = index(static_cast<int>(i));
        if (const QList<int> moved = rowroles::moved(*this, at, before, roles); !moved.isEmpty())
            emit dataChanged(at, at, moved);
    }
    if (tables.size() == tables_.size())
        return;
    beginInsertRows({}, rowCount(), static_cast<int>(tables.size()) - 1);
    tables_.insert(tables_.end(), std::make_move_iterator(tables.begin() + static_cast<std::ptrdiff_t>(tables_.size())),
                   std::make_move_iterator(tables.end()));
    endInsertRows();
    emit countChanged();
}

} // namespace pindrel
