#pragma once
// The history table's rows: one per comparison run, in the engine's order, each cell's text, tint and
// help worked out from the run.

#include "records/comparisons/Comparison.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class ComparisonHistory : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The comparisons model owns its history.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RunIDRole = Qt::UserRole + 1,
        NameRole,
        SecondLineRole,
        PlanRole,
        TablesRole,
        DriftRole,
        DriftIdentifierRole,
        /// A StatusRole, or -1 for no tint.
        DriftTintRole,
        DriftWarningRole,
        DriftHelpRole,
        TookRole,
        TookHelpRole,
        PillTitleRole,
        PillRoleRole,
        CanStopRole,
    };

    using QAbstractListModel::QAbstractListModel;

    /// Same runs in the same order: only the rows whose record changed are announced.
    void setRuns(const std::vector<Comparison>& runs);
    const std::vector<Comparison>& runs() const { return runs_; }
    int count() const { return static_cast<int>(runs_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Comparison> runs_;
};

} // namespace pindrel
