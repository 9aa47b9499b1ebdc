#pragma once
// The run view's per-table grid: one row per compared table in the engine's order, with its cell texts.

#include "features/runs/rows/RunTableRows.h"
#include "records/comparisons/Comparison.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class ComparisonRunTables : public pindrel::RunTableRows { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The run figures own their table grid.")

public:
    enum Role {
        SourceTableRole = Qt::UserRole + 1,
        /// "→ target", or empty when the target's name is the source's.
        TargetLineRole,
        SourceRowsRole,
        TargetRowsRole,
        MissingRole,
        DifferingRole,
        ExtraRole,
        /// Per difference cell: 0 "—", 1 a zero (secondary), 2 a count in the warn colour.
        MissingStyleRole,
        DifferingStyleRole,
        ExtraStyleRole,
        TimeRole,
        PillTitleRole,
        PillRoleRole,
        ErrorRole,
        ReviewableRole,
    };

    using RunTableRows::RunTableRows;

    void setTables(const std::vector<ComparisonTable>& tables);
    const std::vector<ComparisonTable>& tables() const { return tables_; }
    int count() const { return static_cast<int>(tables_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ComparisonTable> tables_;
};

} // namespace pindrel
