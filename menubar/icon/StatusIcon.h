#pragma once
// The menu bar item's icon for one engine state: the sync glyph turned a quarter turn (a dotted circle
// while the engine is not running) with a small cylinder badge in its middle. Symbols are placed by the
// centre of their ink. Idle and not-running icons are templates: the desktop would tint them, and here
// they are drawn in the appearance's foreground colour; the working and attention icons carry colours of
// one appearance and are drawn again when the appearance changes.

#include "design/theme/Look.h"
#include "menubar/icon/SymbolImage.h"

#include <QIcon>
#include <QImage>

#include <array>
#include <optional>

namespace pindrel::menubar {

enum class IconState { idle, working, attention, unreachable };
inline constexpr std::array allIconStates{IconState::idle, IconState::working, IconState::attention,
                                          IconState::unreachable};

struct StatusIconImage {
    IconState state = IconState::unreachable;
    Appearance appearance = Appearance::light;
    bool isTemplate = true;
    /// The stand-in circle, drawn when the glyph cannot be.
    bool isFallback = false;
    QString accessibleDescription;
    /// The icon's side in points.
    double side = 0;

    std::optional<SymbolImage> glyph;
    /// The glyph's rectangle as fractions of the icon's square (y down), before the turn.
    QRectF glyphRect;
    QColor glyphColour;
    std::optional<SymbolImage> badge;
    QRectF badgeRect;
    QColor badgeColour;

    /// Draws the icon into `target`, at whatever size it has.
    void paint(QPainter& p, const QRectF& target) const;
    /// The icon on a transparent square of `pixels`.
    QImage render(int pixels) const;
    /// The icon for the tray, drawn when and as large as the tray asks.
    QIcon icon() const;
};

/// "Pindrel engine, idle", "Pindrel engine, working", …
QString iconDescription(IconState state);

StatusIconImage statusIcon(IconState state, Appearance appearance, const SymbolSource& symbols = fontSymbols());

} // namespace pindrel::menubar

Q_DECLARE_METATYPE(pindrel::menubar::StatusIconImage)
