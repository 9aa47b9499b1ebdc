/*
 * Words each table of a run for the tables panel. Several texts depend on the run as well as on
 * the table, so the model keeps a copy of the run beside its rows, and both must come from the
 * same record. setRun compares the old and new run, then leaves the merging of rows to the base
 * class.
 */
#include "features/reconciliations/run/RunTables.h"

#include "features/reconciliations/text/ReconcileText.h"
#include "features/runs/format/RunFormat.h"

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
        // Empty when both names match, so the second line appears only for a table written under
        // another name.
        return t.targetTable == t.sourceTable ? QString() : QStringLiteral("\u2192 ") + QString::fromStdString(t.targetTable);
    case InsertedRole: return runformat::decimal(t.inserted);
    case UpdatedRole: return runformat::decimal(t.updated);
    case DeletesRole: return reconcile::tableDeletesCell(t, run_).text;
    case DeletesDangerRole: return reconcile::tableDeletesCell(t, run_).danger;
    case PassesRole: return reconcile::passesText(t);
    // Emphasis starts at the second attempt: 1 gives false, 2 gives true.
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
    // The run's own flags (script, deletes allowed) word every row.
    const bool wordingChanged = run.wroteScript() != run_.wroteScript() || run.allowedDeletes != run_.allowedDeletes;
    // A run without tables counts as an empty list. Storing run_ is passed as a callback because
    // data() reads it together with tables_, and wordingChanged had to be worked out against the
    // old run_ first.
    takeTables(tables_, run.tables.value_or(std::vector<ReconciliationTable>{}), wordingChanged, [&] { run_ = run; });
}

} // namespace pindrel
