/*
 * Holds the snapshot runs in a vector and serves them to Qt views as a flat list, computing a
 * role's value from the run when a view asks for it. The setters compare or search by run id and
 * tell the views as little as will do: a changed row, a removed row or, when the ids differ, a
 * full reset. Lists let go as a whole are handed to releaseOnWorker instead of being freed in
 * place. The role names tie it together, since QML bindings and the map that row() builds both go
 * by them.
 */
#include "features/snapshots/history/SnapshotRunRows.h"

#include "features/runs/engine/ReleaseOnWorker.h"
#include "features/runs/format/RunFormat.h"
#include "features/snapshots/history/SnapshotRowCells.h"
#include "features/snapshots/text/SnapshotText.h"

#include <algorithm>
#include <utility>

namespace pindrel {
namespace {

/// A run with a time that was stopped and resumed on the way (a run with no time shows no mark).
bool interrupted(const SnapshotRun& run, const QString& took, Timestamp now)
{
    // The dash must match, character for character, what snapshottext::took gives for a run
    // without a time; with another placeholder there, such a run could show the mark.
    return took != QStringLiteral("\u2014") && run.wasInterrupted(now);
}

// Formats the time just to learn whether there is one. The took cell already has that text and
// calls the other overload, so it is not formatted twice.
bool interrupted(const SnapshotRun& run, Timestamp now) { return interrupted(run, snapshottext::took(run, now), now); }

} // namespace

// Thousands of runs are freed on a worker, here and wherever a list is let go.
SnapshotRunRows::~SnapshotRunRows() { releaseOnWorker(std::move(runs_)); }

int SnapshotRunRows::rowCount(const QModelIndex& parent) const
{
    // A flat list has rows under the invalid root index alone; a valid parent is a row, and rows
    // have no children.
    return parent.isValid() ? 0 : count();
}

QVariant SnapshotRunRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const SnapshotRun& run = runs_[static_cast<std::size_t>(index.row())];
    // One reading of the clock serves the whole call, so the time, its help and the mark inside
    // one took cell agree even for a run still going.
    const Timestamp now = runs::now();
    switch (role) {
    case RunIDRole:
        return QString::fromStdString(run.runID);
    case NameRole:
        return QString::fromStdString(run.name);
    case StartedRole:
        return snapshottext::started(run);
    case RowsCopiedRole:
        return runformat::decimal(run.rowsCopied);
    case TablesRole:
        return snapshottext::tablesDone(run);
    case TookRole:
        return snapshottext::took(run, now);
    case TookHelpRole:
        return snapshottext::tookHelp(run, now);
    case InterruptedRole:
        return interrupted(run, now);
    case PillTitleRole:
        return snapshottext::statePill(run).title;
    case PillRoleRole:
        return static_cast<int>(snapshottext::statePill(run).role);
    case OffersResumeRole:
        return snapshottext::offersResume(run);
    case OffersStopRole:
        return snapshottext::offersStop(run);
    case OffersDeleteRole:
        return snapshottext::offersDelete(run);
    case RenameDraftRole:
        return snapshottext::renameDraft(run);
    case RenamePlaceholderRole:
        return snapshottext::renamePlaceholder(run);
    case RenameMessageRole:
        return snapshottext::renameMessage(run);
    case DeleteMessageRole:
        return snapshottext::deleteMessage(run);
    case TookCellRole: {
        QString took = snapshottext::took(run, now);
        // Worked out before the text is moved into the cell below; afterwards took would no longer
        // hold the time to compare.
        const bool wasInterrupted = interrupted(run, took, now);
        return QVariant::fromValue(SnapshotTookCell{std::move(took), snapshottext::tookHelp(run, now), wasInterrupted});
    }
    case PillCellRole: {
        snapshottext::Pill pill = snapshottext::statePill(run);
        return QVariant::fromValue(SnapshotPillCell{std::move(pill.title), static_cast<int>(pill.role)});
    }
    case ActionsCellRole:
        return QVariant::fromValue(SnapshotActionsCell{QString::fromStdString(run.runID), snapshottext::offersResume(run),
                                                       snapshottext::offersStop(run), snapshottext::offersDelete(run)});
    default:
        return {};
    }
}

QHash<int, QByteArray> SnapshotRunRows::roleNames() const
{
    // A new role needs its entry here as well as its case in data(): without the name neither QML
    // nor row() can reach it.
    return {
        {RunIDRole, "runID"},
        {NameRole, "name"},
        {StartedRole, "started"},
        {RowsCopiedRole, "rowsCopied"},
        {TablesRole, "tables"},
        {TookRole, "took"},
        {TookHelpRole, "tookHelp"},
        {InterruptedRole, "interrupted"},
        {PillTitleRole, "pillTitle"},
        {PillRoleRole, "pillRole"},
        {OffersResumeRole, "offersResume"},
        {OffersStopRole, "offersStop"},
        {OffersDeleteRole, "offersDelete"},
        {RenameDraftRole, "renameDraft"},
        {RenamePlaceholderRole, "renamePlaceholder"},
        {RenameMessageRole, "renameMessage"},
        {DeleteMessageRole, "deleteMessage"},
        {TookCellRole, "tookCell"},
        {PillCellRole, "pillCell"},
        {ActionsCellRole, "actionsCell"},
    };
}

void SnapshotRunRows::setRuns(std::vector<SnapshotRun> runs)
{
    // An equal list leaves the views untouched, so a re-read without news costs no redraw or lost
    // scroll position.
    if (runs == runs_) {
        releaseOnWorker(std::move(runs));
        return;
    }
    // The ids must match in the same order: a, b against b, a counts as a different list and
    // resets the model. The sizes are compared first because std::equal with three iterators reads
    // as many elements of runs_ as runs has.
    const bool sameIDs = runs.size() == runs_.size()
        && std::equal(runs.begin(), runs.end(), runs_.begin(),
                      [](const SnapshotRun& a, const SnapshotRun& b) { return a.runID == b.runID; });
    if (sameIDs) {
        // A re-read of the same runs: only the rows that changed are drawn again.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i] == runs_[i])
                continue;
            // Leaves runs[i] moved from, which is fine since the loop does not come back to it and
            // the vector is released right after.
            runs_[i] = std::move(runs[i]);
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
        releaseOnWorker(std::move(runs));
        return;
    }
    // The swap has to happen between the two reset calls, as views drop their indexes at the first
    // and read the rows again at the second. The count signal follows even when the new list is
    // equally long.
    beginResetModel();
    releaseOnWorker(std::exchange(runs_, std::move(runs)));
    endResetModel();
    emit countChanged();
}

bool SnapshotRunRows::replace(const SnapshotRun& run)
{
    const auto found = std::find_if(runs_.begin(), runs_.end(), [&](const SnapshotRun& r) { return r.runID == run.runID; });
    if (found == runs_.end())
        return false;
    *found = run;
    // The distance from the start is the row: a match at the third element gives row 2. The id
    // stays the same, so neither order nor count changes.
    const QModelIndex at = index(static_cast<int>(found - runs_.begin()));
    emit dataChanged(at, at);
    return true;
}

void SnapshotRunRows::remove(const std::string& runID)
{
    // Walks from the back so that an erase shifts no row still to be checked. Removing a from a,
    // b, a erases row 2, keeps row 1, erases row 0 and leaves b. The id must not refer to a string
    // inside the list, since erasing moves the elements.
    for (int i = count() - 1; i >= 0; --i) {
        if (runs_[static_cast<std::size_t>(i)].runID != runID)
            continue;
        beginRemoveRows({}, i, i);
        runs_.erase(runs_.begin() + i);
        endRemoveRows();
        emit countChanged();
    }
}

const SnapshotRun* SnapshotRunRows::find(const std::string& runID) const
{
    // The pointer leads into the vector, so it holds until the list is next set or has rows
    // removed; copy the run to keep it longer.
    const auto found = std::find_if(runs_.begin(), runs_.end(), [&](const SnapshotRun& r) { return r.runID == runID; });
    return found == runs_.end() ? nullptr : &*found;
}

QVariantMap SnapshotRunRows::row(int at) const
{
    QVariantMap out;
    if (at < 0 || at >= count())
        return out;
    // Goes through the role names rather than a list of its own, so a role named there turns up in
    // the map without a change here.
    const auto names = roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        out.insert(QString::fromUtf8(it.value()), data(index(at), it.key()));
    return out;
}

} // namespace pindrel
