/*
 * Serves rows of values to Qt views, where a role's position in the list given at construction is
 * also its column in every row, and takes in new rows with as little disturbance to the view as
 * the identities in column 0 allow.
 */
#include "features/changecapture/model/RecordRows.h"

namespace pindrel {

RecordRows::RecordRows(QByteArrayList roles, QObject* parent) : QAbstractListModel(parent), roles_(std::move(roles)) {}

int RecordRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecordRows::data(const QModelIndex& index, int role) const
{
    // Roles count up from Qt::UserRole, which is 256: with three roles, 258 reads column 2, while
    // Qt::DisplayRole, 0, turns negative and gets an invalid value.
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0 ||
        column >= roles_.size())
        return {};
    return rows_[static_cast<std::size_t>(index.row())].value(column);
}

QHash<int, QByteArray> RecordRows::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles_.size(); ++i)
        names.insert(Qt::UserRole + i, roles_[i]);
    return names;
}

QVariant RecordRows::value(int row, const QString& role) const
{
    const auto column = roles_.indexOf(role.toUtf8());
    if (row < 0 || row >= count() || column < 0)
        return {};
    return rows_[static_cast<std::size_t>(row)].value(column);
}

void RecordRows::assign(std::vector<QVariantList> rows)
{
    // Sizes go first because std::equal reads as many of rows_ as rows holds. Keys a, b against b,
    // a differ, so a mere reorder resets.
    const bool sameKeys = rows.size() == rows_.size() &&
                          std::equal(rows.begin(), rows.end(), rows_.begin(), [](const auto& a, const auto& b) {
                              return a.value(0) == b.value(0);
                          });
    if (!sameKeys) {
        const int before = count();
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        if (before != count())
            emit countChanged();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == rows_[i])
            continue;
        rows_[i] = std::move(rows[i]);
        const auto at = index(static_cast<int>(i));
        // Naming no roles tells views that any value of the row may have changed.
        emit dataChanged(at, at);
    }
}

} // namespace pindrel
