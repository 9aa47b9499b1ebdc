/*
 * Holds the history's records and announces the smallest change it can, so that views keep their
 * rows across reloads. A new list with the same ids in the same order is merged row by row;
 * another set or order of ids resets the model. Records are stored raw, and data() words each role
 * when a view asks for it. Lists no longer needed are handed to a worker to be freed.
 */
#include "features/reconciliations/model/ReconcileRuns.h"

#include "features/reconciliations/text/ReconcileText.h"
#include "features/runs/engine/ReleaseOnWorker.h"
#include "features/runs/format/RunFormat.h"

#include <algorithm>
#include <utility>

namespace pindrel {

// Thousands of runs are freed on a worker, here and wherever a list is let go.
ReconcileRuns::~ReconcileRuns() { releaseOnWorker(std::move(runs_)); }

int ReconcileRuns::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

QVariant ReconcileRuns::data(const QModelIndex& index, int role) const
{
    // Rejects a row outside the list before it is used to index runs_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Reconciliation& run = runs_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return QString::fromStdString(run.name);
    case RunIDRole: return QString::fromStdString(run.runID);
    case StartLineRole: return reconcile::startLine(run);
    case TablesRole: return reconcile::tablesCell(run);
    case InsertedRole: return runformat::decimal(run.inserted);
    case UpdatedRole: return runformat::decimal(run.updated);
    case RemovedRole: return reconcile::removedCell(run).text;
    case RemovedTertiaryRole: return reconcile::removedCell(run).tertiary;
    case RemovedDangerRole: return reconcile::removedCell(run).danger;
    case RemovedHelpRole: return reconcile::removedCell(run).help;
    case StatusTitleRole: return reconcile::historyPill(run).title;
    case StatusRoleRole: return static_cast<int>(reconcile::historyPill(run).role);
    case CanStopRole: return reconcile::canStop(run);
    default: return {};
    }
}

QHash<int, QByteArray> ReconcileRuns::roleNames() const
{
    return {{RunIDRole, "runID"},
            {NameRole, "name"},
            {StartLineRole, "startLine"},
            {TablesRole, "tables"},
            {InsertedRole, "inserted"},
            {UpdatedRole, "updated"},
            {RemovedRole, "removed"},
            {RemovedTertiaryRole, "removedTertiary"},
            {RemovedDangerRole, "removedDanger"},
            {RemovedHelpRole, "removedHelp"},
            {StatusTitleRole, "statusTitle"},
            {StatusRoleRole, "statusRole"},
            {CanStopRole, "canStop"}};
}

const Reconciliation* ReconcileRuns::find(const std::string& runID) const
{
    // The pointer goes into runs_ and holds only until the list next changes.
    const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const Reconciliation& r) { return r.runID == runID; });
    return it == runs_.end() ? nullptr : &*it;
}

void ReconcileRuns::setRuns(std::vector<Reconciliation> runs)
{
    // An identical list causes no signal, but the spare copy still has to be freed.
    if (runs == runs_) {
        releaseOnWorker(std::move(runs));
        return;
    }
    // Compares ids and positions only. From [a, b] to [a, b] with new figures for b, row 1 alone
    // is announced; [c, a, b] resets.
    const bool sameRows = runs.size() == runs_.size()
        && std::equal(runs.begin(), runs.end(), runs_.begin(),
                      [](const Reconciliation& a, const Reconciliation& b) { return a.runID == b.runID; });
    if (!sameRows) {
        beginResetModel();
        // Swaps the new list in between the reset calls and sends the old one to the worker in the
        // same step.
        releaseOnWorker(std::exchange(runs_, std::move(runs)));
        endResetModel();
        emit countChanged();
        return;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i] == runs_[i])
            continue;
        // Safe to move from, since this element has been compared already and is not read again.
        runs_[i] = std::move(runs[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
    // What is left are the unchanged duplicates and the emptied records.
    releaseOnWorker(std::move(runs));
}

void ReconcileRuns::replace(const Reconciliation& run)
{
    const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const Reconciliation& r) { return r.runID == run.runID; });
    // An unchanged record is not announced, so a poll that brings nothing new does not redraw the
    // row.
    if (it == runs_.end() || *it == run)
        return;
    *it = run;
    const QModelIndex at = index(static_cast<int>(it - runs_.begin()));
    emit dataChanged(at, at);
}

void ReconcileRuns::remove(const std::string& runID)
{
    // Goes backwards so that an erase shifts only rows already visited. With three rows i is 2, 1,
    // 0; with none the body never runs.
    for (std::size_t i = runs_.size(); i-- > 0;) {
        if (runs_[i].runID != runID)
            continue;
        // Qt requires the erase to sit between these two calls, with the row number as it is
        // before the removal.
        beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
        runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
        endRemoveRows();
        emit countChanged();
    }
}

} // namespace pindrel
