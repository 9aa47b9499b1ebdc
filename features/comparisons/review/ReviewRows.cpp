/*
 * Turns a page of compared rows into a table whose columns depend on the kind of difference.
 * setPage keeps the rows and the positions of the value columns, then layOut builds the column
 * list and passes it to the header, so both tables agree column for column. Cell contents are
 * worked out on request from a row and a column entry, whose `at` indexes straight into the row's
 * values. A change of kind, keys or columns must therefore rebuild the list, inside a model reset.
 */
#include "features/comparisons/review/ReviewRows.h"

#include <algorithm>
#include <string_view>

namespace pindrel {

namespace {

/// A value as `reviewtext::display` shows it, in UTF-8 and without a copy.
std::string_view shown(const std::optional<RowValues>& values, std::size_t index)
{
    if (!values || index >= values->size())
        return "\u2014";
    const auto& value = (*values)[index];
    if (!value)
        return "NULL";
    if (value->empty())
        return "''";
    // This view points into the row's own string, so it must not outlive the row.
    return *value;
}

} // namespace

namespace reviewtext {

QString display(const RowValues& values, std::size_t index)
{
    if (index >= values.size())
        return QStringLiteral("\u2014");
    const auto& value = values[index];
    if (!value)
        return QStringLiteral("NULL");
    if (value->empty())
        return QStringLiteral("''");
    return QString::fromStdString(*value);
}

QString display(const std::optional<RowValues>& values, std::size_t index)
{
    return values ? display(*values, index) : QStringLiteral("\u2014");
}

QStringList valueColumns(const ComparisonRowPage& page)
{
    QStringList out;
    for (const std::string& column : page.columns)
        if (std::find(page.keyColumns.begin(), page.keyColumns.end(), column) == page.keyColumns.end())
            out << QString::fromStdString(column);
    return out;
}

} // namespace reviewtext

using reviewcolumns::Cell;

// Changed values or include flags do not count here, since dataChanged can carry them. A different
// key, order, row count or column set changes the table's shape or what its indexes mean, and
// needs a reset.
bool ReviewRows::holdsRowsOf(const ComparisonRowPage& page, DifferenceKind kind) const
{
    if (kind != kind_ || page.keyColumns != pageKeys_ || page.columns != pageColumns_ || page.rows.size() != rows_.size())
        return false;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (page.rows[i].keyJSON != rows_[i].keyJSON)
            return false;
    return true;
}

void ReviewRows::setPage(const ComparisonRowPage& page, DifferenceKind kind)
{
    // The same rows read again, as after an inclusion changed: their cells stay and are told what changed,
    // so the include box that holds the keyboard keeps it.
    if (holdsRowsOf(page, kind)) {
        rows_ = page.rows;
        // A matching page may be empty, and then there is no corner cell to name. No roles are
        // listed, which tells views that all of them may have changed.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    rows_ = page.rows;
    kind_ = kind;
    pageKeys_ = page.keyColumns;
    pageColumns_ = page.columns;
    keyNames_.clear();
    for (const std::string& name : page.keyColumns)
        keyNames_ << QString::fromStdString(name);
    values_.clear();
    for (const QString& name : reviewtext::valueColumns(page)) {
        // Source and target values are indexed by position among all the page's columns, keys
        // included: with columns id, name, price and key id, name gets 1 and price 2.
        const auto at = std::find(page.columns.begin(), page.columns.end(), name.toStdString());
        values_.emplace_back(name, static_cast<std::size_t>(at - page.columns.begin()));
    }
    // Must stay between the two reset calls, because it can change the number of columns.
    layOut();
    endResetModel();
}

void ReviewRows::setKind(DifferenceKind kind)
{
    // Before the first page this also returns for `update`, the starting kind, and leaves the
    // table without columns.
    if (kind == kind_)
        return;
    // The rows held stay as they are, so one without values for a newly shown side reads as a dash
    // there.
    beginResetModel();
    kind_ = kind;
    layOut();
    endResetModel();
}

// With key id, values name and price, and both sides shown, this gives mark, id, name source, name
// target, price source, price target: six columns. With one side shown it gives four.
void ReviewRows::layOut()
{
    columns_.clear();
    columns_.push_back({Cell::mark, 0, {}, false});
    for (qsizetype i = 0; i < keyNames_.size(); ++i)
        columns_.push_back({Cell::key, static_cast<std::size_t>(i), keyNames_[i], i == 0});
    const bool source = showsSource(kind_);
    const bool target = showsTarget(kind_);
    for (const auto& [name, at] : values_) {
        if (source)
            columns_.push_back({Cell::source, at, name, true});
        // The target leads only when no source stands before it, so the first header row names
        // each value column once.
        if (target)
            columns_.push_back({Cell::target, at, name, !source});
    }
    // The header does its own reset here, within that of the rows.
    header_.setColumns(columns_, static_cast<int>(keyNames_.size()), source && target);
}

const ComparisonRow* ReviewRows::row(int index) const
{
    // The pointer leads into rows_ and is good only until setPage replaces them.
    return index >= 0 && index < rowCount() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

QString ReviewRows::cellOf(int column) const
{
    return column >= 0 && column < columnCount() ? reviewcolumns::cellName(columns_[static_cast<std::size_t>(column)].cell)
                                                 : QString();
}

int ReviewRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReviewRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString ReviewRows::displayOf(const ComparisonRow& r, const reviewcolumns::Column& column) const
{
    switch (column.cell) {
    case Cell::mark:
        return QString();
    case Cell::key:
        return reviewtext::display(r.key, column.at);
    case Cell::source:
        return reviewtext::display(r.source, column.at);
    case Cell::target:
        return reviewtext::display(r.target, column.at);
    }
    return {};
}

// An empty text against SQL NULL is marked, since '' and NULL read differently, and so is a
// missing side, shown as a dash, against a side showing NULL.
bool ReviewRows::differsAt(const ComparisonRow& r, const reviewcolumns::Column& column) const
{
    // Judged on the texts shown: SQL NULL and the text NULL look alike and are not marked.
    return kind_ == DifferenceKind::update && (column.cell == Cell::source || column.cell == Cell::target)
        && shown(r.source, column.at) != shown(r.target, column.at);
}

ReviewRows::Shown ReviewRows::shownAt(int row, int column) const
{
    // The default returned here says key, not differing and included, so a caller can't tell it
    // from a real key cell with an empty text.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const ComparisonRow& r = rows_[static_cast<std::size_t>(row)];
    const auto& at = columns_[static_cast<std::size_t>(column)];
    return {displayOf(r, at), at.cell, differsAt(r, at), r.included};
}

QVariant ReviewRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ComparisonRow& r = rows_[static_cast<std::size_t>(index.row())];
    const auto& column = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return displayOf(r, column);
    case KeyJSONRole:
        return QString::fromStdString(r.keyJSON);
    case IncludedRole:
        return r.included;
    case CellRole:
        return reviewcolumns::cellName(column.cell);
    case DiffersRole:
        return differsAt(r, column);
    case AtRole:
        return index;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReviewRows::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {KeyJSONRole, "keyJSON"}, {IncludedRole, "included"},
            {CellRole, "cell"},           {DiffersRole, "differs"}, {AtRole, "at"}};
}

} // namespace pindrel
