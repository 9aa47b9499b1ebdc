/*
 * Reads every text of the switcher from the store at the moment it is asked for, so no copy here
 * can go stale. The actions close the list first, then hand on to the store, to a new sheet or to
 * manageRequested(). A sheet moves through two slots, sheet_ while it is shown and retired_ once
 * it has closed, and closeSheet() is the one way from the first to the second.
 */
#include "features/projects/switcher/ProjectSwitcherModel.h"

#include "features/projects/text/ProjectsWords.h"

namespace pindrel {

ProjectSwitcherModel::ProjectSwitcherModel(QObject* parent) : QObject(parent) {}

void ProjectSwitcherModel::setStore(ProjectStore* next)
{
    held_.hold(next, this, {&ProjectStore::projectsChanged, &ProjectStore::activeIDChanged, &ProjectStore::loadingChanged});
}

QString ProjectSwitcherModel::title() const
{
    if (!store())
        return ProjectsWords::placeholder(false, false);
    // An active project's name wins over loading, so a reload does not replace it with "Loading…".
    if (const auto active = store()->active())
        return QString::fromStdString(active->name);
    return ProjectsWords::placeholder(store()->loading(), !store()->projects().empty());
}

QString ProjectSwitcherModel::caption() const { return ProjectsWords::caption(store() && store()->active()); }

QString ProjectSwitcherModel::listNote() const
{
    if (rows() && rows()->count() > 0)
        return {};
    return ProjectsWords::emptyList(store() && store()->loading());
}

void ProjectSwitcherModel::setShowingList(bool showing)
{
    if (showing == showingList_)
        return;
    showingList_ = showing;
    emit showingListChanged();
}

void ProjectSwitcherModel::choose(const QString& id)
{
    setShowingList(false);
    // The store ignores the project that is already active.
    if (store())
        store()->select(id);
}

void ProjectSwitcherModel::newProject()
{
    setShowingList(false);
    // A sheet still open is retired first, so sheet_ goes through null and sheetChanged() is
    // emitted twice.
    closeSheet();
    sheet_ = ProjectNameSheet::forCreate(store(), this);
    connect(sheet_, &ProjectNameSheet::done, this, &ProjectSwitcherModel::closeSheet);
    emit sheetChanged();
}

void ProjectSwitcherModel::manage()
{
    setShowingList(false);
    emit manageRequested();
}

void ProjectSwitcherModel::closeSheet()
{
    if (!sheet_)
        return;
    // The closing view may still read the sheet, so it is kept until the next one closes.
    sheet_->disconnect(this);
    // Deletes the sheet closed before this one, so at most one closed sheet is kept waiting.
    if (retired_)
        retired_->deleteLater();
    retired_ = sheet_;
    sheet_ = nullptr;
    emit sheetChanged();
}

} // namespace pindrel
