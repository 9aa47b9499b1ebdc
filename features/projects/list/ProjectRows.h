#pragma once
// The store's projects as a list model for the switcher's popover (selectable projects only) and the
// projects screen's table (every project), with what each row shows.

#include "features/projects/store/ProjectStore.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class ProjectRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The switcher and the projects screen make their rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum class Filter { all, selectable };
    enum Role {
        ProjectIdRole = Qt::UserRole + 1,
        NameRole,
        IsActiveRole,
        IsArchivedRole,
        /// "3 connections · 2 plans"
        CountsRole,
        ConnectionsRole,
        PlansRole,
        RunsRole,
        /// "Active" or "Archived"
        StatusTextRole,
        /// A design StatusRole value for the status pill.
        StatusToneRole,
        CanDeleteRole,
        DeleteHelpRole,
    };

    /// `store` must outlive the rows, or be destroyed with them.
    ProjectRows(ProjectStore* store, Filter filter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<DaemonProject>& rows() const { return rows_; }

signals:
    void countChanged();

private:
    void refresh();

    QPointer<ProjectStore> store_;
    Filter filter_;
    std::vector<DaemonProject> rows_;
    QString activeID_;
};

} // namespace pindrel
