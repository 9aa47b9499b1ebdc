#pragma once
// The row review grid as a table: one line per differing row of the page held; its columns are the include
// mark, each key column, then each shown side of each value column. The grid's view builds only the cells
// in view, so every cell is one index here.

#include "features/comparisons/review/ReviewHeader.h"
#include "records/comparisons/ComparisonRows.h"

#include <QAbstractTableModel>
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

class ReviewRows : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The row review model owns its rows.")
    /// The two header rows over the same columns.
    Q_PROPERTY(pindrel::ReviewHeader* header READ header CONSTANT)

public:
    enum Role {
        KeyJSONRole = Qt::UserRole + 1,
        IncludedRole,
        /// What the column holds: "mark", "key", "source" or "target".
        CellRole,
        /// A side of an update whose two shown texts differ.
        DiffersRole,
        /// The cell's own index: the grid's cells take it alone and read the rest through `shownAt`.
        AtRole,
    };

    /// What one cell shows, read in one go.
    struct Shown {
        QString display;
        reviewcolumns::Cell cell = reviewcolumns::Cell::key;
        bool differs = false;
        bool included = true;
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setPage(const ComparisonRowPage& page, DifferenceKind kind);
    /// The sides of another kind over the rows held, until that kind's page comes.
    void setKind(DifferenceKind kind);
    const ComparisonRow* row(int index) const;
    /// The cell at `row`, `column`; a default one outside the table.
    Shown shownAt(int row, int column) const;
    /// What `column` holds, as CellRole names it; "" past the columns.
    Q_INVOKABLE QString cellOf(int column) const;
    ReviewHeader* header() { return &header_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    /// Whether `page` holds the rows held now, in the same order and columns, for the kind shown.
    bool holdsRowsOf(const ComparisonRowPage& page, DifferenceKind kind) const;
    void layOut();
    QString displayOf(const ComparisonRow& row, const reviewcolumns::Column& column) const;
    bool differsAt(const ComparisonRow& row, const reviewcolumns::Column& column) const;

    std::vector<ComparisonRow> rows_;
    /// The key columns and all columns of the page the rows came from, as read.
    std::vector<std::string> pageKeys_;
    std::vector<std::string> pageColumns_;
    QStringList keyNames_;
    /// Each value column's name and its position in the page's columns.
    std::vector<std::pair<QString, std::size_t>> values_;
    DifferenceKind kind_ = DifferenceKind::update;
    std::vector<reviewcolumns::Column> columns_;
    ReviewHeader header_;
};

} // namespace pindrel
