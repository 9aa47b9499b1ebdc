/*
 * Holds the history's runs as a list model and works out cell texts from a run on demand. A new
 * list resets the model when the ids or their order differ; otherwise it is merged row by row, so
 * views keep their rows. A single run can also be swapped in by its id. Lists that are let go are
 * handed to a worker.
 */
#include "features/comparisons/history/ComparisonHistory.h"

#include "features/comparisons/text/CompareText.h"

#include "features/runs/engine/ReleaseOnWorker.h"

#include <algorithm>
#include <utility>

namespace pindrel {

HistoryRowTexts historyRowTexts(const Comparison& run)
{
    // One look-up of the system's locale for both of the row's localised texts.
    const QLocale locale = QLocale::system();
    // Filled by position: the order here must follow the fields of HistoryRowTexts.
    return {QString::fromStdString(run.runID), QString::fromStdString(run.name), comparetext::secondLine(run, locale),
            comparetext::planText(run), comparetext::tablesText(run), comparetext::driftFigure(run, locale),
            comparetext::took(run), comparetext::statusPill(run), comparetext::canStop(run)};
}

// Thousands of runs are freed on a worker, here and wherever a list is let go.
ComparisonHistory::~ComparisonHistory() { releaseOnWorker(std::move(runs_)); }

// The pointer reaches into runs_, so look the run up again after setRuns rather than keep it.
const Comparison* ComparisonHistory::run(int row) const
{
    return row >= 0 && row < count() ? &runs_[static_cast<std::size_t>(row)] : nullptr;
}

void ComparisonHistory::setRuns(std::vector<Comparison> runs)
{
    // The sizes are compared first because std::equal reads as many elements of runs_ as runs has.
    // Order counts: ids a, b against b, a are different rows and reset the model.
    const bool sameRows = runs.size() == runs_.size()
        && std::equal(runs.begin(), runs.end(), runs_.begin(),
                      [](const Comparison& a, const Comparison& b) { return a.runID == b.runID; });
    if (!sameRows) {
        const int before = count();
        beginResetModel();
        // Swapped between the begin and end of the reset, as views must not see the rows change
        // outside it.
        releaseOnWorker(std::exchange(runs_, std::move(runs)));
        endResetModel();
        // Three runs replaced by three others reset the model but leave the count as it was, so
        // nothing is emitted.
        if (before != count())
            emit countChanged();
        return;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs_[i] == runs[i])
            continue;
        runs_[i] = std::move(runs[i]);
        const QModelIndex at = index(static_cast<int>(i));
        // No roles are named, which tells views that every role of the row may have changed.
        emit dataChanged(at, at);
    }
    releaseOnWorker(std::move(runs));
}

bool ComparisonHistory::replace(const Comparison& run)
{
    const auto listed = std::find_if(runs_.begin(), runs_.end(), [&](const Comparison& c) { return c.runID == run.runID; });
    if (listed == runs_.end())
        return false;
    if (!(*listed == run)) {
        *listed = run;
        const QModelIndex at = index(static_cast<int>(listed - runs_.begin()));
        emit dataChanged(at, at);
    }
    // True means the run is listed, even when it was equal and nothing was announced.
    return true;
}

// A flat list: only the invalid root index has rows, and a row itself has no children.
int ComparisonHistory::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ComparisonHistory::data(const QModelIndex& index, int role) const
{
    // Past this check the row lies within runs_, so the look-up below needs no bounds test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Comparison& run = runs_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(run.name);
    case RunIDRole:
        return QString::fromStdString(run.runID);
    case SecondLineRole:
        return comparetext::secondLine(run);
    case PlanRole:
        return comparetext::planText(run);
    case TablesRole:
        return comparetext::tablesText(run);
    case DriftRole:
        // Each drift role works the figure out afresh; historyRowTexts does it once for a row that
        // needs all its parts.
        return comparetext::driftFigure(run).text;
    case DriftIdentifierRole:
        return comparetext::driftFigure(run).identifier;
    case DriftTintRole: {
        const auto tint = comparetext::driftFigure(run).tint;
        // The value -1 keeps "no tint" apart from a tint whose enum value is 0.
        return tint ? static_cast<int>(*tint) : -1;
    }
    case DriftWarningRole:
        return comparetext::driftFigure(run).warning;
    case DriftHelpRole:
        return comparetext::driftDescription(run);
    case TookRole:
        return comparetext::took(run);
    case TookHelpRole:
        return comparetext::tookHelp(run);
    case PillTitleRole:
        return comparetext::statusPill(run).title;
    case PillRoleRole:
        return static_cast<int>(comparetext::statusPill(run).role);
    case CanStopRole:
        return comparetext::canStop(run);
    default:
        return {};
    }
}

QHash<int, QByteArray> ComparisonHistory::roleNames() const
{
    return {
        {RunIDRole, "runID"},
        {NameRole, "name"},
        {SecondLineRole, "secondLine"},
        {PlanRole, "plan"},
        {TablesRole, "tables"},
        {DriftRole, "drift"},
        {DriftIdentifierRole, "driftIdentifier"},
        {DriftTintRole, "driftTint"},
        {DriftWarningRole, "driftWarning"},
        {DriftHelpRole, "driftHelp"},
        {TookRole, "took"},
        {TookHelpRole, "tookHelp"},
        {PillTitleRole, "pillTitle"},
        {PillRoleRole, "pillRole"},
        {CanStopRole, "canStop"},
    };
}

} // namespace pindrel
