/*
 * Turns the table's sizes and the theme into the values a history row draws with. The setters emit
 * changed() only for a value that differs, which keeps rows from laying out again for nothing.
 * Fonts are taken with the theme, but whether they draw as measured is found out later, when a row
 * first offers itself for the trial.
 */
#include "features/reconciliations/history/ReconcileHistoryLook.h"

#include "design/kit/TableStyle.h"

#include <QQuickItem>

#include <algorithm>

namespace pindrel {

// The base constructor cannot reach this class's override, so the fonts are first taken here.
ReconcileHistoryLook::ReconcileHistoryLook(QObject* parent) : RowLook(parent) { themeTaken(); }

void ReconcileHistoryLook::setWidth(qreal width)
{
    if (width == width_)
        return;
    width_ = width;
    emit changed();
}

void ReconcileHistoryLook::setActionWidth(qreal width)
{
    if (width == actionWidth_)
        return;
    actionWidth_ = width;
    emit changed();
}

void ReconcileHistoryLook::themeTaken()
{
    identifier_.take(cellFont(ColumnKind::identifier, theme().type));
    text_.take(cellFont(ColumnKind::text, theme().type));
}

double ReconcileHistoryLook::actionLeft() const
{
    const double space = theme().metrics.space5;
    double widths = 0;
    for (int column = 0; column < columns(); ++column)
        widths += columnWidth(column);
    const double afterColumns = space + widths + double(columns() + 1) * space;
    // With a space of 10, three columns of 100 and an action of 60, the columns end at 10 + 300 +
    // 40 = 350. A width of 500 puts the action at 430; a width of 400 would give 330, so 350 is
    // used.
    return std::max(afterColumns, width_ - space - actionWidth_);
}

QColor ReconcileHistoryLook::primaryColor() const { return cellColor(CellEmphasis::primary, std::nullopt, theme().palette); }

QColor ReconcileHistoryLook::tertiaryColor() const { return cellColor(CellEmphasis::tertiary, std::nullopt, theme().palette); }

void ReconcileHistoryLook::CellFont::take(const QFont& taken)
{
    // An unchanged font keeps its trial result, so a theme that alters only colours costs no new
    // trial.
    if (taken == font)
        return;
    font = taken;
    metrics = QFontMetricsF(taken);
    drawsAsMeasured.reset();
}

LineFont ReconcileHistoryLook::CellFont::line(QQuickItem& row)
{
    // The first row to ask pays for the trial and later rows reuse it. The qualified name is
    // needed because the member hides the function.
    if (!drawsAsMeasured)
        drawsAsMeasured = pindrel::drawsAsMeasured(row, font);
    return {font, metrics, *drawsAsMeasured};
}

} // namespace pindrel
