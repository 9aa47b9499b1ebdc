/*
 * Answers for two header rows from one list of columns, which ReviewRows replaces whole whenever
 * it lays out its own. Nothing is stored per label: labelAt works each one out from its row, the
 * column's kind and its `leads` flag, and data serves the roles from that same result. A label
 * wider than its column says so by its span, while the columns it covers answer with an empty
 * text.
 */
#include "features/comparisons/review/ReviewHeader.h"

#include "features/comparisons/text/RowReviewText.h"

namespace pindrel {

namespace reviewcolumns {
// These names are compared as text elsewhere, as ReviewHeaderCell does with "mark" and "key" for
// its inset and width, so a changed spelling must change there too.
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
    // Without columns there are no rows either, so the header stays empty until setColumns brings
    // some.
    return parent.isValid() || columns_.empty() ? 0 : 2;
}

int ReviewHeader::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

ReviewHeader::Label ReviewHeader::labelAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const auto& at = columns_[static_cast<std::size_t>(column)];
    const bool first = row == 0;
    const bool labelled = !first || at.leads;
    Label label;
    if (at.cell != Cell::mark && labelled) {
        if (at.cell == Cell::key)
            label.display = first ? comparetext::keyHeading() : at.name;
        else
            label.display = first ? at.name.toUpper() : reviewcolumns::cellName(at.cell);
    }
    label.cell = reviewcolumns::cellName(at.cell);
    // With two keys and one value column showing both sides, the first row's spans are 1, 2, 1, 2,
    // 1: the mark, KEY over both keys, an empty second key, the name over both sides, an empty
    // target.
    if (first && at.leads)
        label.span = at.cell == Cell::key ? keyCount_ : (both_ ? 2 : 1);
    if (first && at.cell == Cell::key)
        label.tone = QStringLiteral("key");
    else if (first)
        label.tone = QStringLiteral("name");
    else
        label.tone = at.cell == Cell::target && both_ ? QStringLiteral("target") : QStringLiteral("label");
    return label;
}

QVariant ReviewHeader::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == AtRole)
        return index;
    const Label label = labelAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return label.display;
    case CellRole:
        return label.cell;
    case SpanRole:
        return label.span;
    case ToneRole:
        return label.tone;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReviewHeader::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {CellRole, "cell"}, {SpanRole, "span"}, {ToneRole, "tone"},
            {AtRole, "at"}};
}

} // namespace pindrel
