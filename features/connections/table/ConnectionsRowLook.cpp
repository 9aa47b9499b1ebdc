/*
 * Turns the theme into the fonts and colours that rows read. The two cell fonts are copied each
 * time a theme is taken, the detail font waits until it is first asked for, and the colours are
 * worked out at each call.
 */
#include "features/connections/table/ConnectionsRowLook.h"

#include "design/kit/TableStyle.h"
#include "design/theme/StatusRole.h"

namespace pindrel {

// A virtual call made by the base constructor would not reach this override, so the fonts are
// first filled here.
ConnectionsRowLook::ConnectionsRowLook(QObject* parent) : RowLook(parent) { themeTaken(); }

void ConnectionsRowLook::themeTaken()
{
    textFont_ = cellFont(ColumnKind::text, theme().type);
    identifierFont_ = cellFont(ColumnKind::identifier, theme().type);
    // Without this the next detail would keep the old theme's font; references handed out earlier
    // end here too.
    detailFont_.reset();
}

const QFont& ConnectionsRowLook::detailFont() const
{
    if (!detailFont_)
        detailFont_ = theme().type.numericFont();
    return *detailFont_;
}

QColor ConnectionsRowLook::primaryColor() const { return cellColor(CellEmphasis::primary, std::nullopt, theme().palette); }

QColor ConnectionsRowLook::secondaryColor() const { return cellColor(CellEmphasis::secondary, std::nullopt, theme().palette); }

QColor ConnectionsRowLook::mismatchColor() const { return colors(StatusRole::warn, theme().palette).onSoft; }

} // namespace pindrel
