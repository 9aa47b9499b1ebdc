#include "features/comparisons/review/ReviewHeader.h"

namespace pindrel {

namespace reviewcolumns {
QString cellName(Cell cell)
{
    switch (cell) {
    case Cell::mark:
        return QStringLiteral("mark");
    case Cell::key:
        return QStringLiteral("key");
    case Cell::source:
        return QStringLiteral("source");
    case Cell::target:
        return QStringLiteral("target");
    }
    return {};
}
} // namespace reviewcolumns

using reviewcolumns::Cell;

void ReviewHeader::setColumns(std::vector<reviewcolumns::Column> columns, int keyCount, bool both)
{
    beginResetModel();
    columns_ = std::move(columns);
    keyCount_ = keyCount;
    both_ = both;
    endResetModel();
}

int ReviewHeader::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || columns_.empty() ? 0 : 2;
}

int ReviewHeader::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReviewHeader::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& column = columns_[static_cast<std::size_t>(index.column())];
    const bool first = index.row() == 0;
    const bool labelled = !first || column.leads;
    switch (role) {
    case Qt::DisplayRole:
        if (column.cell == Cell::mark || !labelled)
            return QString();
        if (column.cell == Cell::key)
            return first ? QStringLiteral("KEY") : column.name;
        return first ? column.name.toUpper() : reviewcolumns::cellName(column.cell);
    case CellRole:
        return reviewcolumns::cellName(column.cell);
    case SpanRole:
        if (!first || !column.leads)
            return 1;
        return column.cell == Cell::key ? keyCount_ : (both_ ? 2 : 1);
    case ToneRole:
        if (first && column.cell == Cell::key)
            return QStringLiteral("key");
        if (first)
            return QStringLiteral("name");
        return column.cell == Cell::target && both_ ? QStringLiteral("target") : QStringLiteral("label");
    default:
        return {};
    }
}

QHash<int, QByteArray> ReviewHeader::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {CellRole, "cell"}, {SpanRole, "span"}, {ToneRole, "tone"}};
}

} // namespace pindrel
