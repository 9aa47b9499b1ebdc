/*
 * Stands between the projects screen and the store: rows and texts are read from the held store,
 * and row actions are passed on to it. Actions return at once, and their results come back through
 * the store's signals, which StoreRows forwards as shownChanged. The two name sheets share open
 * and close, and a delete takes two steps, askDelete and then confirmDelete, linked by deleting_.
 */
#include "features/projects/screen/ProjectsScreenModel.h"

#include "design/kit/ColumnSpec.h"
#include "features/projects/text/ProjectsWords.h"

#include <array>

namespace pindrel {

ProjectsScreenModel::ProjectsScreenModel(QObject* parent) : QObject(parent) {}

void ProjectsScreenModel::setStore(ProjectStore* next)
{
    // Setting the store already held ends here, without another load.
    if (!held_.hold(next, this, {&ProjectStore::projectsChanged, &ProjectStore::loadingChanged, &ProjectStore::errorChanged}))
        return;
    // Each showing of the screen reads the list afresh.
    refresh();
}

QVariantList ProjectsScreenModel::columns() const
{
    QVariantList out;
    const QStringList titles = ProjectsWords::columnTitles();
    // Widths and titles pair by position, the first title with 260 and the last with 110, so
    // columnTitles must give at least five.
    const std::array<double, 5> widths{260, 120, 90, 90, 110};
    for (std::size_t i = 0; i < widths.size(); ++i)
        out << QVariant::fromValue(ColumnSpec(titles.at(static_cast<qsizetype>(i)), widths[i], ColumnKind::text));
    return out;
}

QString ProjectsScreenModel::emptyNote() const
{
    if (store() && !store()->projects().empty())
        return {};
    // Without a store this gives the same note as an empty list that is not loading.
    return ProjectsWords::emptyList(store() && store()->loading());
}

QString ProjectsScreenModel::error() const { return store() ? store()->error().value_or(QString()) : QString(); }

QString ProjectsScreenModel::deleteTitle() const
{
    return deleting_ ? ProjectsWords::deleteTitle(QString::fromStdString(deleting_->name)) : QString();
}

// Returns a copy, which stays valid when a reload replaces the store's list. A result also proves
// that there is a store, so callers use store() without a further check.
std::optional<DaemonProject> ProjectsScreenModel::find(const QString& id) const
{
    if (!store())
        return std::nullopt;
    const std::string wanted = id.toStdString();
    for (const auto& p : store()->projects())
        if (p.id == wanted)
            return p;
    return std::nullopt;
}

void ProjectsScreenModel::refresh()
{
    if (store())
        store()->load();
}

void ProjectsScreenModel::activate(const QString& id)
{
    const auto project = find(id);
    // The store's select takes any id, so archived projects are held back here.
    if (project && !project->isArchived())
        store()->select(id);
}

void ProjectsScreenModel::open(QPointer<ProjectNameSheet>& slot, ProjectNameSheet* sheet,
                               void (ProjectsScreenModel::*changed)())
{
    // Closing the earlier sheet first means that replacing one emits changed twice: once with the
    // slot empty, once with the new sheet.
    close(slot, changed);
    slot = sheet;
    // The connection keeps a reference to slot, so slot must be a member of this object and not a
    // local.
    connect(sheet, &ProjectNameSheet::done, this, [this, &slot, changed] { close(slot, changed); });
    emit(this->*changed)();
}

void ProjectsScreenModel::close(QPointer<ProjectNameSheet>& slot, void (ProjectsScreenModel::*changed)())
{
    if (!slot)
        return;
    // The closing view may still read the sheet, so it is kept until the next one closes.
    slot->disconnect(this);
    // Both slots share retired_: closing a create sheet keeps it, and closing a rename sheet next
    // schedules the create sheet for deletion and keeps the rename sheet.
    if (retired_)
        retired_->deleteLater();
    retired_ = slot;
    slot = nullptr;
    emit(this->*changed)();
}

void ProjectsScreenModel::newProject()
{
    if (store())
        open(createSheet_, ProjectNameSheet::forCreate(store(), this), &ProjectsScreenModel::createSheetChanged);
}

void ProjectsScreenModel::rename(const QString& id)
{
    if (const auto project = find(id))
        open(renameSheet_, ProjectNameSheet::forRename(store(), id, QString::fromStdString(project->name), this),
             &ProjectsScreenModel::renameSheetChanged);
}

void ProjectsScreenModel::archive(const QString& id)
{
    if (store())
        store()->setArchived(id, true);
}

void ProjectsScreenModel::bringBack(const QString& id)
{
    if (store())
        store()->setArchived(id, false);
}

void ProjectsScreenModel::askDelete(const QString& id)
{
    const auto project = find(id);
    // The Delete button is disabled for a project that holds something; a stray call changes nothing.
    if (!project || !project->isEmpty())
        return;
    // A copy, so the confirmation can still show the name if a reload drops the project meanwhile.
    deleting_ = project;
    emit confirmingDeleteChanged();
}

void ProjectsScreenModel::confirmDelete()
{
    if (!deleting_)
        return;
    // The id is copied out before reset destroys its owner. Clearing deleting_ before the removal
    // makes a second confirm, or a dismissal that follows, do nothing.
    const QString id = QString::fromStdString(deleting_->id);
    deleting_.reset();
    emit confirmingDeleteChanged();
    if (store())
        store()->remove(id);
}

void ProjectsScreenModel::cancelDelete()
{
    if (!deleting_)
        return;
    deleting_.reset();
    emit confirmingDeleteChanged();
}

} // namespace pindrel
