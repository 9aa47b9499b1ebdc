#pragma once
// What a row of a list model shows, role by role, so that a fresher record of the row announces only the
// roles whose texts moved: a delegate then sets just those cells, and a figure that reads as before is
// neither set nor laid out again.

#include <QAbstractItemModel>
#include <QList>
#include <QVariant>

namespace pindrel::rowroles {

/// Every role `model` names, in a fixed order.
QList<int> all(const QAbstractItemModel& model);
/// The values of `roles` at `at`, in the same order.
QList<QVariant> values(const QAbstractItemModel& model, const QModelIndex& at, const QList<int>& roles);
/// The roles whose value at `at` differs from `before` (taken with `values` over the same roles).
QList<int> moved(const QAbstractItemModel& model, const QModelIndex& at, const QList<QVariant>& before,
                 const QList<int>& roles);

} // namespace pindrel::rowroles
