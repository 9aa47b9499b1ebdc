/*
 * Holds a list of rows for views and turns each new list into the model signals that lead from the
 * old one to it. setRows picks the way: a reset when either list is empty, a comparison place by
 * place for positional keys, or a match by first value. Roles are numbered by their place in the
 * role list, and each row keeps its values in that same order. Every change to the rows sits
 * between the matching begin and end calls, since views follow the model through them.
 */
#include "design/kit/KeyedRows.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>

namespace pindrel {
namespace {

// The first value read as a string, so a number 1 and a text "1" are the same key; an empty row
// has the empty key.
QString keyOf(const QVariantList& row) { return row.value(0).toString(); }

/// The rows' keys, or nothing when two rows share one.
std::optional<QSet<QString>> distinctKeys(const std::vector<QVariantList>& rows)
{
    QSet<QString> keys;
    keys.reserve(static_cast<qsizetype>(rows.size()));
    for (const QVariantList& row : rows) {
        const QString key = keyOf(row);
        if (keys.contains(key))
            return std::nullopt;
        keys.insert(key);
    }
    return keys;
}

} // namespace

KeyedRows::KeyedRows(QByteArrayList roles, Keys keys, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)), keys_(keys)
{
}

int KeyedRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QHash<int, QByteArray> KeyedRows::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles_.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, roles_[i]);
    return names;
}

int KeyedRows::role(const QByteArray& name) const
{
    // The same numbering as roleNames(): the role's place plus Qt::UserRole + 1, which data()
    // takes off again.
    const auto at = roles_.indexOf(name);
    return at < 0 ? -1 : Qt::UserRole + 1 + static_cast<int>(at);
}

QVariant KeyedRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Built-in roles such as Qt::DisplayRole come out as a negative place here, and value()
    // answers those, or a row that is too short, with an invalid variant.
    return rows_[static_cast<std::size_t>(index.row())].value(role - Qt::UserRole - 1);
}

QVariant KeyedRows::value(int row, const QString& role) const
{
    if (row < 0 || row >= count())
        return {};
    const auto column = roles_.indexOf(role.toUtf8());
    return column < 0 ? QVariant() : rows_[static_cast<std::size_t>(row)].value(column);
}

QVariantMap KeyedRows::row(int index) const
{
    QVariantMap values;
    if (index < 0 || index >= count())
        return values;
    const QVariantList& row = rows_[static_cast<std::size_t>(index)];
    for (int i = 0; i < roles_.size(); ++i)
        values.insert(QString::fromUtf8(roles_[i]), row.value(i));
    return values;
}

void KeyedRows::setRows(std::vector<QVariantList> rows)
{
    const int before = count();
    if (rows.empty() && rows_.empty())
        return;
    if (rows.empty() || rows_.empty())
        // A list that fills or empties is drawn anew: a view builds its rows for a reset at once rather
        // than on its next frame.
        replaceAll(std::move(rows));
    else if (keys_ == Keys::position)
        updateInPlace(std::move(rows));
    else
        moveKeyed(std::move(rows));
    // Told after the model's own signals, so a listener finds the new rows in place. Changes that
    // keep the number of rows do not signal it.
    if (count() != before)
        emit countChanged();
}

void KeyedRows::replaceAll(std::vector<QVariantList> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void KeyedRows::updateInPlace(std::vector<QVariantList> rows)
{
    // The rows both lists have. Going from 5 rows to 3 keeps 3 and removes rows 3 to 4; going from
    // 3 to 5 compares 3 and inserts rows 3 to 4.
    const int kept = std::min(count(), static_cast<int>(rows.size()));
    if (count() > kept) {
        beginRemoveRows({}, kept, count() - 1);
        rows_.resize(static_cast<std::size_t>(kept));
        endRemoveRows();
    }
    for (int i = 0; i < kept; ++i) {
        auto& now = rows_[static_cast<std::size_t>(i)];
        auto& next = rows[static_cast<std::size_t>(i)];
        if (now == next)
            continue;
        now = std::move(next);
        emit dataChanged(index(i), index(i));
    }
    if (static_cast<int>(rows.size()) > kept) {
        beginInsertRows({}, kept, static_cast<int>(rows.size()) - 1);
        std::move(rows.begin() + kept, rows.end(), std::back_inserter(rows_));
        endInsertRows();
    }
}

void KeyedRows::moveKeyed(std::vector<QVariantList> rows)
{
    // Both key sets are taken before anything changes. The old set still holds keys of rows
    // removed below, which does no harm: those keys are not in the new list, so the walk does not
    // ask for them.
    const auto newKeys = distinctKeys(rows);
    const auto oldKeys = distinctKeys(rows_);
    if (!newKeys || !oldKeys) {
        // Rows that cannot be told apart are drawn anew.
        replaceAll(std::move(rows));
        return;
    }
    // The rows that went, each run of neighbours at once, from the end so that positions hold.
    for (int last = count() - 1; last >= 0;) {
        if (newKeys->contains(keyOf(rows_[static_cast<std::size_t>(last)]))) {
            --last;
            continue;
        }
        // Widens the run down to its first row, so that neighbours leave in one removal: if rows
        // 2, 3 and 4 went, this removes 2 to 4 and goes on at 1.
        int first = last;
        while (first > 0 && !newKeys->contains(keyOf(rows_[static_cast<std::size_t>(first - 1)])))
            --first;
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    // Every row left is in the new list: walk it, bringing each kept row up to its place and inserting the
    // rows that came.
    const int wanted = static_cast<int>(rows.size());
    // Before each step, rows 0 to i - 1 already equal the new list. An index therefore means the
    // same place in both lists once row i is settled.
    for (int i = 0; i < wanted;) {
        const QString key = keyOf(rows[static_cast<std::size_t>(i)]);
        if (!oldKeys->contains(key)) {
            int end = i + 1;
            while (end < wanted && !oldKeys->contains(keyOf(rows[static_cast<std::size_t>(end)])))
                ++end;
            beginInsertRows({}, i, end - 1);
            rows_.insert(rows_.begin() + i, std::make_move_iterator(rows.begin() + i),
                         std::make_move_iterator(rows.begin() + end));
            endInsertRows();
            i = end;
            continue;
        }
        // The key was in the old list and its row was kept, so with distinct keys it stands at i
        // or further down, and the search below finds it.
        if (keyOf(rows_[static_cast<std::size_t>(i)]) != key) {
            const auto from = std::find_if(rows_.begin() + i + 1, rows_.end(),
                                           [&](const QVariantList& row) { return keyOf(row) == key; });
            const int j = static_cast<int>(from - rows_.begin());
            // The move is announced in positions from before it, and the rotation then shifts rows
            // i to j - 1 down by one. From A, B, C to C, A, B, row 2 moves to 0, and A and B then
            // match where they stand.
            beginMoveRows({}, j, j, {}, i);
            std::rotate(rows_.begin() + i, from, from + 1);
            endMoveRows();
        }
        // The same key may still carry other values, whether or not the row moved.
        auto& now = rows_[static_cast<std::size_t>(i)];
        auto& next = rows[static_cast<std::size_t>(i)];
        if (now != next) {
            now = std::move(next);
            emit dataChanged(index(i), index(i));
        }
        ++i;
    }
}

} // namespace pindrel
