#include "features/comparisons/history/HistoryLayout.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/ColumnWidths.h"
#include "design/kit/KitItems.h"
#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace pindrel {

HistoryLayout::HistoryLayout(QObject* parent)
    : QObject(parent), theme_(Theme::preview()), nameMetrics_(QFont()), textMetrics_(QFont())
{
    takeTheme();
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

void HistoryLayout::componentComplete()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    provider_ = ThemeProvider::of(*engine);
    if (!provider_)
        return;
    connect(provider_, &ThemeProvider::themeChanged, this, [this] {
        takeTheme();
        relayout();
    });
    takeTheme();
    relayout();
}

void HistoryLayout::takeTheme()
{
    if (provider_)
        theme_ = provider_->theme();
    nameFont_ = cellFont(ColumnKind::identifier, theme_.type);
    textFont_ = cellFont(ColumnKind::text, theme_.type);
    nameMetrics_ = QFontMetricsF(nameFont_);
    textMetrics_ = QFontMetricsF(textFont_);
    secondLineHeight_ = -1;
}

void HistoryLayout::relayout()
{
    widths_ = columnWidths(columnsFrom(columns_), width_, 0, theme_.metrics);
    lefts_ = columnLefts(widths_, theme_.metrics);
    emit changed();
}

QVariantList HistoryLayout::leftList() const { return {lefts_.begin(), lefts_.end()}; }

QVariantList HistoryLayout::widthList() const { return {widths_.begin(), widths_.end()}; }

double HistoryLayout::left(int column) const
{
    return column >= 0 && column < int(lefts_.size()) ? lefts_[std::size_t(column)] : 0;
}

double HistoryLayout::columnWidth(int column) const
{
    return column >= 0 && column < int(widths_.size()) ? widths_[std::size_t(column)] : 0;
}

double HistoryLayout::rowHeight() const { return theme_.metrics.rowHeight + theme_.metrics.space4; }

double HistoryLayout::secondLineHeight(QQuickItem& line)
{
    // One line that never wraps: the layout it has is as tall as a whole one. Its implicit height would lay
    // it out again, unshortened.
    if (secondLineHeight_ < 0)
        secondLineHeight_ = kitProperty(line, "contentHeight").read(&line).toReal();
    return secondLineHeight_;
}

QColor HistoryLayout::textColor() const { return cellColor(CellEmphasis::primary, std::nullopt, theme_.palette); }

} // namespace pindrel
