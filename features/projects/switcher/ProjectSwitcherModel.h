#pragma once
// The project switcher at the head of the sidebar: what its control shows, its pop-over list of the
// projects one can switch to, and the new-project sheet it opens. It asks the store to select or create
// and keeps no list of its own.

#include "features/projects/list/ProjectRows.h"
#include "features/projects/list/StoreRows.h"
#include "features/projects/sheet/ProjectNameSheet.h"
#include "features/projects/store/ProjectStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class ProjectSwitcherModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The window's ProjectStore.
    Q_PROPERTY(pindrel::ProjectStore* store READ store WRITE setStore NOTIFY storeChanged)
    /// The active project's name, or the placeholder.
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY shownChanged)
    /// "Loading…" or "No projects yet." while there is no project to list; empty otherwise.
    Q_PROPERTY(QString listNote READ listNote NOTIFY shownChanged)
    Q_PROPERTY(pindrel::ProjectRows* rows READ rows NOTIFY storeChanged)
    Q_PROPERTY(bool showingList READ showingList WRITE setShowingList NOTIFY showingListChanged)
    /// The new-project sheet while it is shown, else null.
    Q_PROPERTY(pindrel::ProjectNameSheet* sheet READ sheet NOTIFY sheetChanged)
public:
    explicit ProjectSwitcherModel(QObject* parent = nullptr);

    ProjectStore* store() const { return held_.store(); }
    void setStore(ProjectStore* store);
    QString title() const;
    QString caption() const;
    QString listNote() const;
    ProjectRows* rows() const { return held_.rows(); }
    bool showingList() const { return showingList_; }
    /// The pop-over closes by any means (a click outside, Escape) through this.
    void setShowingList(bool showing);
    ProjectNameSheet* sheet() const { return sheet_; }

    Q_INVOKABLE void toggleList() { setShowingList(!showingList_); }
    /// A project row: closes the list, then asks the store to make the project active.
    Q_INVOKABLE void choose(const QString& id);
    /// "New Project…": closes the list and opens the sheet with an empty name.
    Q_INVOKABLE void newProject();
    /// "Manage Projects…": closes the list and asks for the projects screen.
    Q_INVOKABLE void manage();

signals:
    void storeChanged();
    void shownChanged();
    void showingListChanged();
    void sheetChanged();
    void manageRequested();

private:
    void closeSheet();

    StoreRows held_{ProjectRows::Filter::selectable};
    bool showingList_ = false;
    QPointer<ProjectNameSheet> sheet_;
    QPointer<ProjectNameSheet> retired_;
};

} // namespace pindrel
