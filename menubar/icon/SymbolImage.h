#pragma once
// A symbol that draws itself at any size: its natural size in points and a painter into a rectangle.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace pindrel::menubar {

struct SymbolImage {
    QSizeF size;
    /// Fills the symbol, scaled to `target`, in `colour`.
    std::function<void(QPainter&, const QRectF& target, const QColor& colour)> draw;
};

/// Where symbols come from: none for a name (or size) that cannot be drawn.
using SymbolSource = std::function<std::optional<SymbolImage>(const QString& name, double pointSize)>;

/// The symbol names' glyphs in the Material Icons font.
SymbolSource fontSymbols();

/// How far the centre of the symbol's visible ink (alpha of 128 or more, measured at 16 pixels a point)
/// lies from the centre of its bounds, in points: x to the right, y up. (0, 0) for a symbol smaller than
/// a point or without ink.
QPointF inkOffset(const SymbolImage& image);

/// The rectangle (y down) to draw `image` at `size` in so that its ink's centre lands on `r`'s centre.
QRectF place(const SymbolImage& image, const QSizeF& size, const QRectF& r);

} // namespace pindrel::menubar
