/*
 * Turns a list of columns, a parallel list of widths and a leading inset into placed titles for
 * the ColumnTitles base. Each setter ignores an equal value; otherwise it stores the new one, lays
 * out again and then signals. Layout waits for the item to complete, and completion runs it once
 * for whatever was set before.
 */
#include "design/kit/HeaderTitles.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/TableKit.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>

namespace pindrel {

HeaderTitles::HeaderTitles(QQuickItem* parent) : ColumnTitles(parent) {}

void HeaderTitles::setColumns(const QVariantList& columns)
{
    if (columns == columnList_)
        return;
    columnList_ = columns;
    columns_ = columnsFrom(columns);
    relayout();
    emit columnsChanged();
}

void HeaderTitles::setWidths(const QVariantList& widths)
{
    if (widths == widthList_)
        return;
    widthList_ = widths;
    relayout();
    emit widthsChanged();
}

void HeaderTitles::setLeadingInset(double inset)
{
    if (inset == leadingInset_)
        return;
    leadingInset_ = inset;
    relayout();
    emit leadingInsetChanged();
}

void HeaderTitles::componentComplete()
{
    ColumnTitles::componentComplete();
    // The gaps follow the theme's spacing.
    if (QQmlEngine* engine = qmlEngine(this))
        connect(ThemeProvider::of(*engine), &ThemeProvider::themeChanged, this, &HeaderTitles::relayout);
    relayout();
}

std::vector<ColumnTitle> HeaderTitles::titles() const
{
    // As a Row lays them out: a title with no width takes no room and no gap.
    const double space = theme().metrics.space5;
    // With an inset of 20 and a gap of 10, widths of 100, 0 and 50 start at 30, 140 and 140.
    double x = leadingInset_ > 0 ? leadingInset_ + space : 0;
    std::vector<ColumnTitle> titles;
    titles.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        // A widths list shorter than the columns reads as 0 for the rest.
        const double width = widthList_.value(qsizetype(i)).toDouble();
        titles.push_back({columns_[i].title, x, width, titleAlignment(columns_[i].kind)});
        if (width != 0) {
            x += width;
            x += space;
        }
    }
    return titles;
}

void HeaderTitles::relayout()
{
    if (!isComponentComplete())
        return;
    const std::vector<ColumnTitle> row = titles();
    // Taken from the last title with a width, so that the gap after it is not counted.
    double right = leadingInset_ > 0 ? leadingInset_ + theme().metrics.space5 : 0;
    for (const ColumnTitle& title : row)
        if (title.width != 0)
            right = title.x + title.width;
    setImplicitWidth(right);
    polish();
}

} // namespace pindrel
