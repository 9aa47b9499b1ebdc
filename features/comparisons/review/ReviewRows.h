#pragma once
// The row review grid's lines: one per differing row of the page held, with its include mark, its key
// texts and, per value column, the source and target texts and whether they differ.

#include "records/comparisons/ComparisonRows.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

namespace reviewtext {
/// A value as the grid shows it: "—" past the list (or without one), "NULL" for SQL NULL, "''" for the
/// empty text, else the text itself.
QString display(const std::optional<RowValues>& values, std::size_t index);
QString display(const RowValues& values, std::size_t index);
/// The page's columns that are not key columns, in column order.
QStringList valueColumns(const ComparisonRowPage& page);
} // namespace reviewtext

class ReviewRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The row review model owns its rows.")

public:
    enum Role {
        KeyJSONRole = Qt::UserRole + 1,
        IncludedRole,
        /// The key cells' texts, one per key column.
        KeysRole,
        /// Per value column { source, target, differs }; differs only for updates, judged on the texts shown.
        ValuesRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setPage(const ComparisonRowPage& page, DifferenceKind kind);
    const ComparisonRow* row(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ComparisonRow> rows_;
    std::vector<std::size_t> valueIndexes_;
    std::size_t keyCount_ = 0;
    DifferenceKind kind_ = DifferenceKind::update;
};

} // namespace pindrel
