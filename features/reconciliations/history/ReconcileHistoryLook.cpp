#include "features/reconciliations/history/ReconcileHistoryLook.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/ColumnWidths.h"
#include "design/kit/TableStyle.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <numeric>

namespace pindrel {

ReconcileHistoryLook::ReconcileHistoryLook(QObject* parent) : QObject(parent), theme_(Theme::preview())
{
    takeTheme();
}

void ReconcileHistoryLook::setWidths(const QVariantList& widths)
{
    std::vector<double> next;
    next.reserve(std::size_t(widths.size()));
    for (const QVariant& each : widths)
        next.push_back(each.toDouble());
    if (next == widths_)
        return;
    widths_ = std::move(next);
    relayout();
}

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

void ReconcileHistoryLook::setRowHeight(qreal height)
{
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    emit changed();
}

void ReconcileHistoryLook::componentComplete()
{
    QQmlEngine* engine = qmlEngine(this);
    provider_ = engine ? ThemeProvider::of(*engine) : nullptr;
    if (!provider_)
        return;
    connect(provider_, &ThemeProvider::themeChanged, this, [this] {
        takeTheme();
        relayout();
    });
    takeTheme();
    relayout();
}

void ReconcileHistoryLook::takeTheme()
{
    if (provider_)
        theme_ = provider_->theme();
    identifier_.take(cellFont(ColumnKind::identifier, theme_.type));
    text_.take(cellFont(ColumnKind::text, theme_.type));
}

void ReconcileHistoryLook::relayout()
{
    lefts_ = columnLefts(widths_, theme_.metrics);
    emit changed();
}

double ReconcileHistoryLook::actionLeft() const
{
    const double space = theme_.metrics.space5;
    const double afterColumns = space + std::accumulate(widths_.begin(), widths_.end(), 0.0) + double(widths_.size() + 1) * space;
    return std::max(afterColumns, width_ - space - actionWidth_);
}

QColor ReconcileHistoryLook::primaryColor() const { return cellColor(CellEmphasis::primary, std::nullopt, theme_.palette); }

QColor ReconcileHistoryLook::tertiaryColor() const { return cellColor(CellEmphasis::tertiary, std::nullopt, theme_.palette); }

void ReconcileHistoryLook::CellFont::take(const QFont& taken)
{
    if (taken == font)
        return;
    font = taken;
    metrics = QFontMetricsF(taken);
    drawsAsMeasured.reset();
}

LineFont ReconcileHistoryLook::CellFont::line(QQuickItem& row)
{
    if (!drawsAsMeasured)
        drawsAsMeasured = pindrel::drawsAsMeasured(row, font);
    return {font, metrics, *drawsAsMeasured};
}

} // namespace pindrel
