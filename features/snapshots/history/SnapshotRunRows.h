#pragma once
// The history as the table draws it: one row per run in the engine's order, with every cell's text, the
// state pill, the row's actions and what its dialogs say. A run replaced in place changes its row only.

#include "records/snapshots/SnapshotRun.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class SnapshotRunRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The snapshots model owns its history.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        RunIDRole = Qt::UserRole + 1,
        NameRole,
        StartedRole,
        RowsCopiedRole,
        TablesRole,
        TookRole,
        TookHelpRole,
        InterruptedRole,
        PillTitleRole,
        PillRoleRole,
        OffersResumeRole,
        OffersStopRole,
        OffersDeleteRole,
        RenameDraftRole,
        RenamePlaceholderRole,
        RenameMessageRole,
        DeleteMessageRole,
        // The history table's control cells (SnapshotRowCells.h).
        TookCellRole,
        PillCellRole,
        ActionsCellRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;
    ~SnapshotRunRows() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(runs_.size()); }
    const std::vector<SnapshotRun>& runs() const { return runs_; }
    /// The whole list anew; nothing is emitted when it is equal to the one shown.
    void setRuns(std::vector<SnapshotRun> runs);
    /// Replaces the first run with this id; false when there is none.
    bool replace(const SnapshotRun& run);
    /// Removes every run with this id.
    void remove(const std::string& runID);
    const SnapshotRun* find(const std::string& runID) const;
    /// The row's values by role name, for the page's dialogs; empty outside the list.
    Q_INVOKABLE QVariantMap row(int index) const;

signals:
    void countChanged();

private:
    std::vector<SnapshotRun> runs_;
};

} // namespace pindrel
