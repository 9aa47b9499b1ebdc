/*
 * Serves rows of keyed values to a view and takes replacements whole: a different row count resets
 * the model, while an equal count is compared position by position.
 */
#include "features/overview/model/RowList.h"

namespace pindrel {

RowList::RowList(QList<QByteArray> keys, QObject* parent) : QAbstractListModel(parent), keys_(std::move(keys)) {}

int RowList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RowList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Undoes the numbering in `roleNames`, where the first key is Qt::UserRole + 1: that role
    // gives 0, and built-in roles such as Qt::DisplayRole fall below 0 and return an empty value.
    const int key = role - Qt::UserRole - 1;
    if (key < 0 || key >= keys_.size())
        return {};
    return rows_[index.row()].value(QString::fromLatin1(keys_[key]));
}

QHash<int, QByteArray> RowList::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < keys_.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, keys_[i]);
    return names;
}

void RowList::setRows(QList<QVariantMap> rows)
{
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i] == rows_[i])
            continue;
        rows_[i] = std::move(rows[i]);
        emit dataChanged(index(i), index(i));
    }
}

} // namespace pindrel
