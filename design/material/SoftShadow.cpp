/*
 * Shows a blurred rounded rectangle as a single textured node. The setters record a change and ask
 * for a repaint; updatePaintNode then gets the picture from shadowImage, which runs drawShadow
 * only when the cache has no alike one. dirty_ means the picture itself is out of date: size,
 * colour, blur and corner radius set it, while the offsets only move the node's rectangle.
 * drawShadow and updatePaintNode each work out the scale and padding, and the two have to agree.
 */
#include "design/material/SoftShadow.h"

#include "design/material/ShadowTile.h"
#include "design/material/SharedImages.h"

#include <QHashFunctions>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <array>
#include <cmath>

namespace pindrel {

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void SoftShadow::changed()
{
    dirty_ = true;
    emit shapeChanged();
    update();
}

void SoftShadow::setColor(const QColor& c)
{
    if (c != color_) {
        color_ = c;
        changed();
    }
}

void SoftShadow::setBlur(double b)
{
    if (b != blur_) {
        blur_ = b;
        changed();
    }
}

void SoftShadow::setCornerRadius(double r)
{
    if (r != cornerRadius_) {
        cornerRadius_ = r;
        changed();
    }
}

void SoftShadow::setOffsetX(double x)
{
    if (x != offsetX_) {
        // The offset is no part of the picture, so dirty_ is left alone and the texture is kept.
        offsetX_ = x;
        update();
        emit shapeChanged();
    }
}

void SoftShadow::setOffsetY(double y)
{
    if (y != offsetY_) {
        offsetY_ = y;
        update();
        emit shapeChanged();
    }
}

void SoftShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the picture valid.
    if (newGeometry.size() != oldGeometry.size()) {
        dirty_ = true;
        update();
    }
}

namespace {

/// What a shadow's image depends on.
struct ShadowKey {
    double width;
    double height;
    double cornerRadius;
    double blur;
    quint64 colour;
    double dpr;
    bool operator==(const ShadowKey&) const = default;
};

size_t qHash(const ShadowKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.width, key.height, key.cornerRadius, key.blur, key.colour, key.dpr);
}

QImage drawShadow(QSizeF size, double cornerRadius, double blur, const QColor& color, double dpr)
{
    // A Gaussian of deviation blur / 2, approximated by three box passes; blurry enough to draw at half
    // resolution once it is wide.
    const double scale = dpr * (blur >= 6 ? 0.5 : 1.0);
    // Room for the blur in mask pixels, plus one: blur 12 at ratio 1 has scale 0.5, so 9 + 1 = 10
    // pixels, which is 20 points.
    const int pad = static_cast<int>(std::ceil(blur * 1.5 * scale)) + 1;
    const double r = std::min(cornerRadius, std::min(size.width(), size.height()) / 2) * scale;
    const double sigma = blur / 2 * scale;
    // The box width whose three passes add up to the wanted variance, turned into a reach either
    // side. For blur 12 at ratio 1 sigma is 3, sqrt(37) - 1 rounds to 5, and the whole-number 5 /
    // 2 gives 2.
    const int box = static_cast<int>(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) - 1.0) / 2);
    ShadowTile tile = shadowTile(size * scale, r, pad, box);
    // Coloured while it is small: the stretch copies the colour with it.
    QImage coloured(tile.image.size(), QImage::Format_ARGB32_Premultiplied);
    // Premultiplied first, then all four channels are scaled by the mask level, which keeps each
    // colour channel within alpha as the image format requires: alpha 128 at level 128 gives 64.
    const QRgb premul = qPremultiply(color.rgba());
    // The colour at each of the mask's 256 levels, looked up per pixel.
    std::array<QRgb, 256> shade{};
    for (int k = 0; k < 256; ++k)
        shade[static_cast<size_t>(k)] = qRgba(qRed(premul) * k / 255, qGreen(premul) * k / 255,
                                              qBlue(premul) * k / 255, qAlpha(premul) * k / 255);
    for (int y = 0; y < coloured.height(); ++y) {
        const uchar* a = tile.image.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(coloured.scanLine(y));
        for (int x = 0; x < coloured.width(); ++x)
            row[x] = shade[a[x]];
    }
    tile.image = std::move(coloured);
    QImage out = stretched(tile);
    // One point covers `scale` pixels here, not `dpr`, as a wide blur is drawn at half resolution.
    out.setDevicePixelRatio(scale);
    return out;
}

} // namespace

QImage SoftShadow::shadowImage(QSizeF size, double cornerRadius, double blur, const QColor& color, double dpr)
{
    // The rows of a long list draw many alike shadows (a full bar's glow, for one): each is blurred once.
    static SharedImages<ShadowKey> drawn(8 * 1024); // KiB
    return drawn.get({size.width(), size.height(), cornerRadius, blur, color.rgba64(), dpr},
                     [&] { return drawShadow(size, cornerRadius, blur, color, dpr); });
}

QSGNode* SoftShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The cast holds because an image node is the only kind returned below, and Qt passes back
    // what the last call returned.
    auto* node = static_cast<QSGImageNode*>(old);
    if (color_.alpha() == 0 || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // The former texture went with the former node, so a new node needs the picture even if no
        // property has changed.
        dirty_ = true;
    }
    const double dpr = window()->effectiveDevicePixelRatio();
    if (dirty_) {
        node->setTexture(window()->createTextureFromImage(
            shadowImage(size(), cornerRadius_, blur_, color_, dpr)));
        dirty_ = false;
    }
    // The same threshold and padding as in drawShadow, turned back into points. If only one of
    // them is changed, the picture is stretched or shifted against its shape.
    const double scale = dpr * (blur_ >= 6 ? 0.5 : 1.0);
    const double pad = (std::ceil(blur_ * 1.5 * scale) + 1) / scale;
    // Set on every pass, since a new offset arrives here without dirty_.
    node->setRect(QRectF(offsetX_ - pad, offsetY_ - pad, width() + 2 * pad, height() + 2 * pad));
    return node;
}

} // namespace pindrel
