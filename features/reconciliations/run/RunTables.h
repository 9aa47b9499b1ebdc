#pragma once
// The rows of one run's tables panel, in the order the engine sent them.

#include "features/runs/rows/RunTableRows.h"
#include "records/reconciliationruns/Reconciliation.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class RunTables : public pindrel::RunTableRows { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A watched run holds its tables.")
public:
    enum Role {
        SourceTableRole = Qt::UserRole + 1,
        TargetLineRole,
        InsertedRole,
        UpdatedRole,
        DeletesRole,
        DeletesDangerRole,
        PassesRole,
        PassesPrimaryRole,
        PassesHelpRole,
        TimeRole,
        StatusTitleRole,
        StatusRoleRole,
        ErrorRole,
    };

    using RunTableRows::RunTableRows;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Stores the run's tables; rows whose texts did not change are not announced.
    void setRun(const Reconciliation& run);

private:
    Reconciliation run_;
    std::vector<ReconciliationTable> tables_;
};

} // namespace pindrel
