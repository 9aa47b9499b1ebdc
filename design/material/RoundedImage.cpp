/*
 * Draws a rounded, bordered rectangle once and hands the same image to later requests for it.
 * roundedImage makes a key of the look, size and pixel ratio and asks a shared cache, which runs
 * drawRounded on a miss; that takes its corners from cornerDiscs and fills the rest as plain
 * rectangles. showImage uploads a texture only when the image's cache key changes, which works
 * because copies of a cached image keep its key.
 */
#include "design/material/RoundedImage.h"

#include "design/material/SharedImages.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

#include <algorithm>

namespace pindrel {
namespace {

// Everything drawRounded reads has to be in here, or two different images would share one entry.
// The radius is kept as asked, before clamping, so alike pictures may still take an entry each.
struct RoundedKey {
    QRgba64 fill;
    QRgba64 border;
    double borderWidth;
    double radius;
    double width;
    double height;
    double dpr;
    bool operator==(const RoundedKey&) const = default;
};

size_t qHash(const RoundedKey& key, size_t seed = 0)
{
    return qHashMulti(seed, quint64(key.fill), quint64(key.border), key.borderWidth, key.radius, key.width, key.height,
                      key.dpr);
}

/// A quarter circle per corner: the border's disc with the fill's disc inside it, antialiased.
QPixmap cornerDiscs(int radius, int pen, const QColor& fill, const QColor& border, double dpr)
{
    QPixmap discs(qRound(radius * 2 * dpr), qRound(radius * 2 * dpr));
    discs.setDevicePixelRatio(dpr);
    discs.fill(Qt::transparent);
    QPainter painter(&discs);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode makes the fill's disc replace the border's colour beneath it; blended, a
    // translucent fill would let the border show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    if (pen > 0) {
        painter.setBrush(border);
        painter.drawRoundedRect(QRectF(0, 0, radius * 2, radius * 2), radius, radius);
    }
    if (radius > pen) {
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, radius * 2, radius * 2).adjusted(pen, pen, -pen, -pen), radius - pen,
                                radius - pen);
    }
    return discs;
}

QImage drawRounded(const RoundedLook& look, QSizeF size, double dpr)
{
    // The renderer works in whole points, each part drawn once without blending into another, so that the
    // parts laid over the window one by one give the same pixels as this image laid over it.
    const QRect box = QRectF(QPointF(), size).toAlignedRect();
    QImage image(qRound(box.width() * dpr), qRound(box.height() * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    // A fully transparent border takes no room, so the fill reaches the edge; a width of 0.4
    // rounds to 0 as well.
    const int pen = look.border.alpha() > 0 ? qRound(look.borderWidth) : 0;
    // A 21 by 9 box with radius 8 gives min(4.5, 8), floored to 4, so opposite corners cannot
    // overlap.
    const int r = qFloor(std::min(std::min(box.width(), box.height()) * 0.5, look.radius));
    const int w = box.width();
    const int h = box.height();
    QPainter painter(&image);
    if (r > 0) {
        const QPixmap discs = cornerDiscs(r, pen, look.fill, look.border, dpr);
        const double s = r * dpr;
        painter.drawPixmap(QRectF(0, 0, r, r), discs, QRectF(0, 0, s, s));
        painter.drawPixmap(QRectF(w - r, 0, r, r), discs, QRectF(s, 0, s, s));
        painter.drawPixmap(QRectF(0, h - r, r, r), discs, QRectF(0, s, s, s));
        painter.drawPixmap(QRectF(w - r, h - r, r, r), discs, QRectF(s, s, s, s));
    }
    if (pen > 0) {
        // QRect's second point is inclusive, hence the - 1s. When w is 2 * r the strip has width 0
        // and nothing is drawn.
        painter.fillRect(QRect(QPoint(r, 0), QPoint(w - r - 1, pen - 1)), look.border);
        painter.fillRect(QRect(QPoint(r, h - pen), QPoint(w - r - 1, h - 1)), look.border);
        painter.fillRect(QRect(QPoint(0, r), QPoint(pen - 1, h - r - 1)), look.border);
        painter.fillRect(QRect(QPoint(w - pen, r), QPoint(w - 1, h - r - 1)), look.border);
    }
    if (r > pen) {
        painter.fillRect(QRect(QPoint(r, pen), QPoint(w - r - 1, r - 1)), look.fill);
        painter.fillRect(QRect(QPoint(r, h - r), QPoint(w - r - 1, h - pen - 1)), look.fill);
    }
    painter.fillRect(QRect(QPoint(pen, r), QPoint(w - pen - 1, h - r - 1)), look.fill);
    return image;
}

} // namespace

QImage roundedImage(const RoundedLook& look, QSizeF size, double dpr)
{
    // At 4 bytes a pixel, 100 by 40 points at ratio 2 cost 200 * 80 * 4 / 1024, or 62. An image
    // that costs more than the whole limit is still returned, but not kept.
    static SharedImages<RoundedKey> drawn(2 * 1024); // KiB
    return drawn.get({look.fill.rgba64(), look.border.rgba64(), look.borderWidth, look.radius, size.width(),
                      size.height(), dpr},
                     [&] { return drawRounded(look, size, dpr); });
}

// `shown` has to go with this very node: a new node given an old key would be left without a
// texture. Whether the node owns its textures is for the caller to set.
void showImage(QQuickWindow& window, QSGImageNode& node, const QImage& image, QPointF at, qint64& shown)
{
    if (image.cacheKey() != shown) {
        node.setTexture(window.createTextureFromImage(image));
        shown = image.cacheKey();
    }
    node.setRect(QRectF(at, image.deviceIndependentSize()));
}

} // namespace pindrel
