#pragma once
// The row review grid's two header rows, as a table over the grid's columns: the first names "KEY" over
// the key columns and each value column over its sides, the second each key column and each side.

#include <QAbstractTableModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

namespace reviewcolumns {
enum class Cell { mark, key, source, target };
struct Column {
    Cell cell = Cell::mark;
    /// The key's position among the key columns, or the value's position in the page's columns.
    std::size_t at = 0;
    /// The key column's or value column's name.
    QString name;
    /// The first side of its value column (or the first key column): where the first row's label stands.
    bool leads = false;
};
QString cellName(Cell cell);
} // namespace reviewcolumns

class ReviewHeader : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The review rows own their header.")

public:
    enum Role {
        CellRole = Qt::UserRole + 1,
        /// How many columns the label stands over.
        SpanRole,
        /// "key" (the KEY label), "name" (a value column), "label" (a key name or a side), "target" (the
        /// target side of an update, drawn in the warn colour).
        ToneRole,
        /// The label's own index: the header's labels take it alone and read the rest through `labelAt`.
        AtRole,
    };

    /// What one label shows, read in one go.
    struct Label {
        QString display;
        /// CellRole's name of the column.
        QString cell;
        int span = 1;
        QString tone;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(std::vector<reviewcolumns::Column> columns, int keyCount, bool both);
    /// The label at `row`, `column`; a default one outside the header.
    Label labelAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<reviewcolumns::Column> columns_;
    int keyCount_ = 0;
    bool both_ = false;
};

} // namespace pindrel
