#pragma once
// The soft shadow's blur. A rounded rectangle blurred is the same along its straight middle, so a large
// shadow is blurred from a copy of its shape shortened to its corners and their spread, and its middle
// column and row are repeated back to the full size: the same pixels at the cost of a small image.

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSize>

namespace pindrel {

/// The rounded rectangle `shape` (in pixels) in an 8-bit alpha image of `pixels`, blurred by three passes of
/// a box `box` pixels either side, along rows and then columns.
QImage blurredRoundedRect(QSize pixels, QRectF shape, double radius, int box);

/// A blurred shape to be stretched to its full size: column `split.x()` stands for `stretch.width() + 1`
/// columns of the full image, row `split.y()` for `stretch.height() + 1` rows.
struct ShadowTile {
    QImage image;
    QPoint split;
    QSize stretch;
};

/// The shape of `shapePixels` with corners of `radius`, padded by `pad` pixels on every side and blurred as
/// blurredRoundedRect does, shortened along each side whose straight middle is longer than the blur needs.
ShadowTile shadowTile(QSizeF shapePixels, double radius, int pad, int box);

/// The tile at its full size, in the tile's own format (8 or 32 bits a pixel).
QImage stretched(const ShadowTile& tile);

} // namespace pindrel
