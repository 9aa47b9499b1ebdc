/*
 * Answers the view from a private copy of the store's projects, taken by refresh whenever the list
 * or the active id changes. refresh compares ids to choose between redrawing single rows and
 * resetting the whole model. data turns one copied row into role values, and roleNames gives QML
 * the names it reads them by.
 */
#include "features/projects/list/ProjectRows.h"

#include "design/theme/StatusRole.h"
#include "features/projects/text/ProjectsWords.h"

#include <algorithm>

namespace pindrel {

ProjectRows::ProjectRows(ProjectStore* store, Filter filter, QObject* parent)
    : QAbstractListModel(parent), store_(store), filter_(filter)
{
    if (!store_)
        return;
    connect(store_, &ProjectStore::projectsChanged, this, &ProjectRows::refresh);
    connect(store_, &ProjectStore::activeIDChanged, this, &ProjectRows::refresh);
    // The signals report later changes only, so the first fill is made here. A null store leaves
    // the list empty.
    refresh();
}

void ProjectRows::refresh()
{
    std::vector<DaemonProject> next = filter_ == Filter::selectable ? store_->selectable() : store_->projects();
    const QString active = store_->activeID().value_or(QString());
    // Lists of different length compare unequal, so a, b against a, b, c resets the model, as does
    // b, a.
    const bool sameIds = std::equal(next.begin(), next.end(), rows_.begin(), rows_.end(),
                                    [](const auto& a, const auto& b) { return a.id == b.id; });
    if (sameIds) {
        // The same projects in the same order: redraw changed rows in place, keeping hover and focus.
        const bool activeMoved = active != activeID_;
        // After the swap next holds the old rows, and the loop compares old with new. A moved
        // active id redraws every row, since it is not part of the project record.
        rows_.swap(next);
        activeID_ = active;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (activeMoved || rows_[i] != next[i])
                emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
        return;
    }
    // Taken before the rows are replaced: a reorder of three projects resets the model but leaves
    // count at 3, so countChanged stays silent.
    const int before = count();
    beginResetModel();
    rows_ = std::move(next);
    activeID_ = active;
    endResetModel();
    if (count() != before)
        emit countChanged();
}

int ProjectRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ProjectRows::data(const QModelIndex& index, int role) const
{
    // Turns away indexes that are out of range or belong to another model, which keeps the lookup
    // below within rows_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DaemonProject& p = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return QString::fromStdString(p.name);
    case ProjectIdRole: return QString::fromStdString(p.id);
    // An empty activeID_ means that no project is active, so it must not match a row.
    case IsActiveRole: return !activeID_.isEmpty() && QString::fromStdString(p.id) == activeID_;
    case IsArchivedRole: return p.isArchived();
    case CountsRole: return ProjectsWords::counts(p.connections, p.plans);
    case ConnectionsRole: return QString::number(p.connections);
    case PlansRole: return QString::number(p.plans);
    case RunsRole: return QString::number(p.runs);
    case StatusTextRole: return ProjectsWords::status(p.isArchived());
    case StatusToneRole:
        return static_cast<int>(p.isArchived() ? pindrel::StatusRole::neutral : pindrel::StatusRole::info);
    case CanDeleteRole: return p.isEmpty();
    case DeleteHelpRole: return ProjectsWords::deleteHelp(p.isEmpty());
    default: return {};
    }
}

QHash<int, QByteArray> ProjectRows::roleNames() const
{
    return {{ProjectIdRole, "projectId"},   {NameRole, "name"},         {IsActiveRole, "isActive"},
            {IsArchivedRole, "isArchived"}, {CountsRole, "counts"},     {ConnectionsRole, "connections"},
            {PlansRole, "plans"},           {RunsRole, "runs"},         {StatusTextRole, "status"},
            {StatusToneRole, "statusRole"}, {CanDeleteRole, "canDelete"}, {DeleteHelpRole, "deleteHelp"}};
}

} // namespace pindrel
