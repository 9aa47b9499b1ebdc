#include "features/connections/table/ConnectionsRowLook.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/ColumnWidths.h"
#include "design/kit/TableStyle.h"
#include "design/theme/StatusRole.h"

#include <QQmlEngine>

namespace pindrel {

ConnectionsRowLook::ConnectionsRowLook(QObject* parent) : QObject(parent), theme_(Theme::preview())
{
    takeTheme();
}

void ConnectionsRowLook::setWidths(const QVariantList& widths)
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

void ConnectionsRowLook::setRowHeight(qreal height)
{
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    emit changed();
}

void ConnectionsRowLook::componentComplete()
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

void ConnectionsRowLook::takeTheme()
{
    if (provider_)
        theme_ = provider_->theme();
    textFont_ = cellFont(ColumnKind::text, theme_.type);
    identifierFont_ = cellFont(ColumnKind::identifier, theme_.type);
    detailFont_.reset();
}

void ConnectionsRowLook::relayout()
{
    lefts_ = columnLefts(widths_, theme_.metrics);
    emit changed();
}

const QFont& ConnectionsRowLook::detailFont() const
{
    if (!detailFont_)
        detailFont_ = theme_.type.numericFont();
    return *detailFont_;
}

QColor ConnectionsRowLook::primaryColor() const { return cellColor(CellEmphasis::primary, std::nullopt, theme_.palette); }

QColor ConnectionsRowLook::secondaryColor() const { return cellColor(CellEmphasis::secondary, std::nullopt, theme_.palette); }

QColor ConnectionsRowLook::mismatchColor() const { return colors(StatusRole::warn, theme_.palette).onSoft; }

} // namespace pindrel
