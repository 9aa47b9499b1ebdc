#pragma once
// The rows of a run's tables, in the order the engine sends them. The engine adds the tables it reaches at
// the end of that order, so a fresher record of the same tables changes only the rows whose texts moved and
// inserts the new ones: a grid of thousands follows a run smoothly.

#include "features/runs/rows/RowRoles.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace pindrel {

class RunTableRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

signals:
    void countChanged();

protected:
    /// Takes `next` in place of `held`. While `next` begins with the tables held, each row whose table changed
    /// (every row, with `rewordAll`) announces only the roles whose texts moved, and the new tables are
    /// inserted; otherwise the rows are reset. `reword` runs after the rows to announce have been read and
    /// before the tables are taken: it changes what words every row.
    template <class Table, class Reword>
    void takeTables(std::vector<Table>& held, std::vector<Table> next, bool rewordAll, Reword reword)
    {
        const bool grows = next.size() >= held.size()
            && std::equal(held.begin(), held.end(), next.begin(),
                          [](const Table& a, const Table& b) { return a.sourceTable == b.sourceTable; });
        if (!grows) {
            const int before = rowCount();
            reword();
            beginResetModel();
            held = std::move(next);
            endResetModel();
            if (rowCount() != before)
                emit countChanged();
            return;
        }
        const QList<int> roles = rowroles::all(*this);
        std::vector<std::pair<std::size_t, QList<QVariant>>> touched;
        for (std::size_t i = 0; i < held.size(); ++i)
            if (rewordAll || next[i] != held[i])
                touched.emplace_back(i, rowroles::values(*this, index(static_cast<int>(i)), roles));
        reword();
        for (const auto& [i, before] : touched)
            held[i] = std::move(next[i]);
        for (const auto& [i, before] : touched) {
            const QModelIndex at = index(static_cast<int>(i));
            if (const QList<int> moved = rowroles::moved(*this, at, before, roles); !moved.isEmpty())
                emit dataChanged(at, at, moved);
        }
        if (next.size() == held.size())
            return;
        beginInsertRows({}, rowCount(), static_cast<int>(next.size()) - 1);
        held.insert(held.end(), std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(held.size())),
                    std::make_move_iterator(next.end()));
        endInsertRows();
        emit countChanged();
    }

    template <class Table>
    void takeTables(std::vector<Table>& held, std::vector<Table> next)
    {
        takeTables(held, std::move(next), false, [] {});
    }
};

} // namespace pindrel
