#pragma once
// The per-table grid of a watched copy: one row per table in the engine's order. A fresher record of the
// same tables changes only the rows whose figures moved, so a grid of thousands follows a copy smoothly.

#include "features/runs/rows/RunTableRows.h"
#include "records/snapshots/SnapshotRun.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class SnapshotTableRows : public pindrel::RunTableRows { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The run view owns its grid.")
public:
    enum Role {
        TableRole = Qt::UserRole + 1,
        RowsCopiedRole,
        ClearedRole,
        StateTitleRole,
        StateRoleRole,
        TimeRole,
        RateRole,
        HasBarRole,
        FractionRole,
        ProgressLabelRole,
        ErrorRole,
        /// The state cell's { title, role }.
        StatePillRole,
        /// The progress cell's { hasBar, fraction, label, error }.
        ProgressRole,
    };
    Q_ENUM(Role)

    using RunTableRows::RunTableRows;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(tables_.size()); }
    void setTables(std::vector<SnapshotRunTable> tables);

private:
    std::vector<SnapshotRunTable> tables_;
};

} // namespace pindrel
