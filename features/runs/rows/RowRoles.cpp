/*
 * Compares a row's display values before and after an update. A caller takes the roles from all,
 * reads the row with values, changes its record and passes both lists to moved, which matches them
 * by position; the same role list must therefore go to both calls.
 */
#include "features/runs/rows/RowRoles.h"

#include <algorithm>

namespace pindrel::rowroles {

QList<int> all(const QAbstractItemModel& model)
{
    QList<int> roles = model.roleNames().keys();
    // roleNames is a hash whose key order is unspecified; sorting makes it repeatable.
    std::sort(roles.begin(), roles.end());
    return roles;
}

QList<QVariant> values(const QAbstractItemModel& model, const QModelIndex& at, const QList<int>& roles)
{
    QList<QVariant> out;
    out.reserve(roles.size());
    for (const int role : roles)
        out.push_back(model.data(at, role));
    return out;
}

QList<int> moved(const QAbstractItemModel& model, const QModelIndex& at, const QList<QVariant>& before,
                 const QList<int>& roles)
{
    QList<int> out;
    // value(i) gives an invalid QVariant past the end, so a shorter list counts as changed and is
    // not read out of range.
    for (qsizetype i = 0; i < roles.size(); ++i)
        if (model.data(at, roles[i]) != before.value(i))
            out.push_back(roles[i]);
    return out;
}

} // namespace pindrel::rowroles
