#pragma once
// The projects screen: the table of every project, its row actions and their rules, the new-project and
// rename sheets, and the delete confirmation. Every read and change goes through the window's store.

#include "features/projects/list/ProjectRows.h"
#include "features/projects/list/StoreRows.h"
#include "features/projects/sheet/ProjectNameSheet.h"
#include "features/projects/store/ProjectStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class ProjectsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The window's ProjectStore; setting it loads the projects (the screen is being shown).
    Q_PROPERTY(pindrel::ProjectStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(pindrel::ProjectRows* rows READ rows NOTIFY storeChanged)
    /// The table's five columns (ColumnSpec values).
    Q_PROPERTY(QVariantList columns READ columns CONSTANT)
    /// "Loading…" or "No projects yet." while the store holds no project; empty otherwise.
    Q_PROPERTY(QString emptyNote READ emptyNote NOTIFY shownChanged)
    /// The store's error text, or empty.
    Q_PROPERTY(QString error READ error NOTIFY shownChanged)
    Q_PROPERTY(pindrel::ProjectNameSheet* createSheet READ createSheet NOTIFY createSheetChanged)
    Q_PROPERTY(pindrel::ProjectNameSheet* renameSheet READ renameSheet NOTIFY renameSheetChanged)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete NOTIFY confirmingDeleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY confirmingDeleteChanged)
public:
    explicit ProjectsScreenModel(QObject* parent = nullptr);

    ProjectStore* store() const { return held_.store(); }
    void setStore(ProjectStore* store);
    ProjectRows* rows() const { return held_.rows(); }
    QVariantList columns() const;
    QString emptyNote() const;
    QString error() const;
    ProjectNameSheet* createSheet() const { return createSheet_; }
    ProjectNameSheet* renameSheet() const { return renameSheet_; }
    bool confirmingDelete() const { return deleting_.has_value(); }
    QString deleteTitle() const;

    Q_INVOKABLE void refresh();
    /// A click on a row: an archived project's row does nothing.
    Q_INVOKABLE void activate(const QString& id);
    Q_INVOKABLE void newProject();
    Q_INVOKABLE void rename(const QString& id);
    Q_INVOKABLE void archive(const QString& id);
    Q_INVOKABLE void bringBack(const QString& id);
    /// Asks for confirmation; only a project without connections and plans can be deleted.
    Q_INVOKABLE void askDelete(const QString& id);
    Q_INVOKABLE void confirmDelete();
    /// Cancel, or any other dismissal of the confirmation.
    Q_INVOKABLE void cancelDelete();

signals:
    void storeChanged();
    void shownChanged();
    void createSheetChanged();
    void renameSheetChanged();
    void confirmingDeleteChanged();

private:
    std::optional<DaemonProject> find(const QString& id) const;
    void open(QPointer<ProjectNameSheet>& slot, ProjectNameSheet* sheet, void (ProjectsScreenModel::*changed)());
    void close(QPointer<ProjectNameSheet>& slot, void (ProjectsScreenModel::*changed)());

    StoreRows held_{ProjectRows::Filter::all};
    QPointer<ProjectNameSheet> createSheet_;
    QPointer<ProjectNameSheet> renameSheet_;
    QPointer<ProjectNameSheet> retired_;
    std::optional<DaemonProject> deleting_;
};

} // namespace pindrel
