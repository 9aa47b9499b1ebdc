#pragma once
// The plans list as the table draws it: one row per plan in the engine's order, worded by PlanRows.h, with
// whether its schema check runs. A re-read of the same plans or a check starting or ending changes the rows
// it touches only.

#include "records/json/Timestamp.h"
#include "records/plans/SavedPlan.h"

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class PlanListRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The plans coordinator owns its list.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IDRole = Qt::UserRole + 1,
        NameRole,
        SourceRole,
        TargetRole,
        HookHelpRole,
        CheckKindRole,
        CheckTitleRole,
        CheckRoleRole,
        CheckSymbolRole,
        AgeRole,
        CellHelpRole,
        UnmanagedHelpRole,
        CheckingRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    /// The whole list anew, worded at `now`; nothing is emitted for a row that reads as before.
    void setPlans(const std::vector<SavedPlan>& plans, Timestamp now);
    /// The plans whose schema check runs; only the rows whose state flips change.
    void setChecking(const QSet<QString>& checking);
    /// The row's values by role name; empty outside the list.
    Q_INVOKABLE QVariantMap row(int index) const;

signals:
    void countChanged();

private:
    QVariantMap worded(const SavedPlan& plan, Timestamp now) const;

    std::vector<QVariantMap> rows_;
    QSet<QString> checking_;
};

} // namespace pindrel
