#include "features/projects/switcher/ProjectSwitcherModel.h"

#include "features/projects/text/ProjectsText.h"

namespace pindrel {

ProjectSwitcherModel::ProjectSwitcherModel(QObject* parent) : QObject(parent) {}

void ProjectSwitcherModel::setStore(ProjectStore* next)
{
    if (next == store_)
        return;
    if (store_)
        disconnect(store_, nullptr, this, nullptr);
    delete rows_;
    rows_ = nullptr;
    store_ = next;
    if (store_) {
        rows_ = new ProjectRows(store_, ProjectRows::Filter::selectable, this);
        for (auto signal : {&ProjectStore::projectsChanged, &ProjectStore::activeIDChanged, &ProjectStore::loadingChanged})
            connect(store_, signal, this, &ProjectSwitcherModel::shownChanged);
    }
    emit storeChanged();
    emit shownChanged();
}

QString ProjectSwitcherModel::title() const
{
    if (!store_)
        return ProjectsText::placeholder(false, false);
    if (const auto active = store_->active())
        return QString::fromStdString(active->name);
    return ProjectsText::placeholder(store_->loading(), !store_->projects().empty());
}

QString ProjectSwitcherModel::caption() const { return ProjectsText::caption(store_ && store_->active()); }

QString ProjectSwitcherModel::listNote() const
{
    if (rows_ && rows_->count() > 0)
        return {};
    return ProjectsText::emptyList(store_ && store_->loading());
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
    if (store_)
        store_->select(id);
}

void ProjectSwitcherModel::newProject()
{
    setShowingList(false);
    closeSheet();
    sheet_ = ProjectNameSheet::forCreate(store_, this);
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
    if (retired_)
        retired_->deleteLater();
    retired_ = sheet_;
    sheet_ = nullptr;
    emit sheetChanged();
}

} // namespace pindrel
