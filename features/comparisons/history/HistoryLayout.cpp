/*
 * Keeps the fonts, text metrics and column geometry that the history's rows share. New columns or
 * a new width run relayout, while a theme change rebuilds the fonts and metrics and forgets the
 * measured second line.
 */
#include "features/comparisons/history/HistoryLayout.h"

#include "design/kit/ColumnWidths.h"
#include "design/kit/KitItems.h"
#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"

#include <QQuickItem>

namespace pindrel {

// QFontMetricsF has no default constructor, so both metrics start on a default font until
// themeTaken gives them the cell fonts.
HistoryLayout::HistoryLayout(QObject* parent) : RowLook(parent), nameMetrics_(QFont()), textMetrics_(QFont())
{
    themeTaken();
}

void HistoryLayout::setColumns(const QVariantList& columns)
{
    if (columns == columns_)
        return;
    columns_ = columns;
    relayout();
}

void HistoryLayout::setWidth(qreal width)
{
    if (qFuzzyCompare(width, width_))
        return;
    width_ = width;
    relayout();
}

void HistoryLayout::themeTaken()
{
    const Theme& theme = this->theme();
    nameFont_ = cellFont(ColumnKind::identifier, theme.type);
    textFont_ = cellFont(ColumnKind::text, theme.type);
    nameMetrics_ = QFontMetricsF(nameFont_);
    textMetrics_ = QFontMetricsF(textFont_);
    // Negative means not measured yet; the next row that asks measures its line under the new
    // theme.
    secondLineHeight_ = -1;
    takeRowHeight(theme.metrics.rowHeight + theme.metrics.space4);
}

void HistoryLayout::relayout() { placeColumns(columnWidths(columnsFrom(columns_), width_, 0, theme().metrics)); }

double HistoryLayout::secondLineHeight(QQuickItem& line)
{
    // One line that never wraps: the layout it has is as tall as a whole one. Its implicit height would lay
    // it out again, unshortened.
    if (secondLineHeight_ < 0)
        secondLineHeight_ = kitProperty(line, "contentHeight").read(&line).toReal();
    return secondLineHeight_;
}

QColor HistoryLayout::textColor() const { return cellColor(CellEmphasis::primary, std::nullopt, theme().palette); }

} // namespace pindrel
