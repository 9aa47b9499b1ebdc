/*
 * Derives each column's left edge from the widths and the theme's metrics, and emits `changed` so
 * that rows lay out again when widths, height or theme change.
 */
#include "design/kit/RowLook.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/ColumnWidths.h"

#include <QQmlEngine>

namespace pindrel {

RowLook::RowLook(QObject* parent) : QObject(parent), theme_(Theme::preview()) {}

void RowLook::setWidths(const QVariantList& widths)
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

void RowLook::setRowHeight(qreal height)
{
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    emit changed();
}

void RowLook::componentComplete()
{
    QQmlEngine* engine = qmlEngine(this);
    provider_ = engine ? ThemeProvider::of(*engine) : nullptr;
    if (!provider_)
        return;
    const auto take = [this] {
        // themeTaken() reads the theme just stored, and relayout() comes last because its
        // `changed` also announces a height set through takeRowHeight().
        theme_ = provider_->theme();
        themeTaken();
        relayout();
    };
    connect(provider_, &ThemeProvider::themeChanged, this, take);
    take();
}

void RowLook::relayout()
{
    lefts_ = columnLefts(widths_, theme_.metrics);
    emit changed();
}

void RowLook::placeColumns(std::vector<double> widths)
{
    widths_ = std::move(widths);
    // Named by class to bypass virtual dispatch: an override of relayout() that calls this would
    // otherwise recurse.
    RowLook::relayout();
}

} // namespace pindrel
