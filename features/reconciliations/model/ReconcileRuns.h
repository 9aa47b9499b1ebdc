#pragma once
// The history's rows: one per reconciliation run in the engine's order, each role a text or flag the row
// draws as it stands.

#include "records/reconciliationruns/Reconciliation.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace pindrel {

class ReconcileRuns : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reconciliations model holds the history.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        RunIDRole = Qt::UserRole + 1,
        NameRole,
        StartLineRole,
        TablesRole,
        InsertedRole,
        UpdatedRole,
        RemovedRole,
        RemovedTertiaryRole,
        RemovedDangerRole,
        RemovedHelpRole,
        StatusTitleRole,
        StatusRoleRole,
        CanStopRole,
    };

    using QAbstractListModel::QAbstractListModel;
    ~ReconcileRuns() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<Reconciliation>& runs() const { return runs_; }
    const Reconciliation* find(const std::string& runID) const;
    /// Stores the list; rows that did not change are not announced.
    void setRuns(std::vector<Reconciliation> runs);
    /// Replaces the first run with this id; nothing when there is none.
    void replace(const Reconciliation& run);
    /// Removes every run with this id.
    void remove(const std::string& runID);

signals:
    void countChanged();

private:
    std::vector<Reconciliation> runs_;
};

} // namespace pindrel
