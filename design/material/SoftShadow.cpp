#include "design/material/SoftShadow.h"

#include "design/material/ShadowTile.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace pindrel {

namespace {

bool drawnAtHalfResolution(double blur) { return blur >= 6; }

} // namespace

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
    if (newGeometry.size() != oldGeometry.size()) {
        dirty_ = true;
        update();
    }
}

ShadowTile SoftShadow::colouredTile(QSizeF size, double cornerRadius, double blur, const QColor& color, double dpr,
                                    double* scale)
{
    // A Gaussian of deviation blur / 2, approximated by three box passes; blurry enough to draw at half
    // resolution once it is wide.
    const double drawn = dpr * (drawnAtHalfResolution(blur) ? 0.5 : 1.0);
    if (scale)
        *scale = drawn;
    const int pad = static_cast<int>(std::ceil(blur * 1.5 * drawn)) + 1;
    const double r = std::min(cornerRadius, std::min(size.width(), size.height()) / 2) * drawn;
    const double sigma = blur / 2 * drawn;
    const int box = static_cast<int>(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) - 1.0) / 2);
    ShadowTile tile = pindrel::shadowTile(size * drawn, r, pad, box);
    // Coloured while it is small: drawn or stretched, the colour goes with it.
    QImage coloured(tile.image.size(), QImage::Format_ARGB32_Premultiplied);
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
    return tile;
}

QImage SoftShadow::shadowImage(QSizeF size, double cornerRadius, double blur, const QColor& color, double dpr)
{
    double scale = 1;
    QImage out = stretched(colouredTile(size, cornerRadius, blur, color, dpr, &scale));
    out.setDevicePixelRatio(scale);
    return out;
}

namespace {

// The shadow's scene: an image node per piece of its tile, all drawing the tile's one texture, which this node
// holds (its children go after it and never touch the texture on their way). The pieces are made with the
// node, as many as a tile can have: the software renderer places a node added later at the window's origin,
// not its item's. A piece a tile does not use stays empty.
struct SoftShadowNode : QSGNode {
    static constexpr int pieces = 9; // three columns by three rows
    std::unique_ptr<QSGTexture> texture;
    QSize full; // the stretched image's pixels
    std::vector<QRect> targets;

    explicit SoftShadowNode(QQuickWindow& window)
    {
        for (int i = 0; i < pieces; ++i) {
            QSGImageNode* piece = window.createImageNode();
            piece->setFiltering(QSGTexture::Linear);
            appendChildNode(piece);
        }
    }
};

} // namespace

QSGNode* SoftShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<SoftShadowNode*>(old);
    if (color_.alpha() == 0 || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new SoftShadowNode(*window());
        dirty_ = true;
    }
    const double dpr = window()->effectiveDevicePixelRatio();
    if (dirty_) {
        ShadowTile tile = colouredTile(size(), cornerRadius_, blur_, color_, dpr);
        node->full = tile.image.size() + tile.stretch;
        // At full resolution a piece stretched would be drawn by the software renderer's scaling, which
        // rounds its blending otherwise than the plain copy of a whole image: such a shadow stays whole.
        if (!drawnAtHalfResolution(blur_))
            tile = ShadowTile{stretched(tile), {}, {}};
        std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(tile.image));
        const std::vector<TilePiece> pieces = tilePieces(tile);
        node->targets.clear();
        QSGNode* child = node->firstChild();
        for (int i = 0; i < SoftShadowNode::pieces; ++i, child = child->nextSibling()) {
            auto* piece = static_cast<QSGImageNode*>(child);
            piece->setTexture(texture.get());
            const bool used = i < static_cast<int>(pieces.size());
            piece->setSourceRect(used ? pieces[static_cast<size_t>(i)].source : QRectF(0, 0, 1, 1));
            node->targets.push_back(used ? pieces[static_cast<size_t>(i)].target : QRect());
        }
        // Its pieces draw the new texture now: the old one can go.
        node->texture = std::move(texture);
        dirty_ = false;
    }
    const double scale = dpr * (drawnAtHalfResolution(blur_) ? 0.5 : 1.0);
    const double pad = (std::ceil(blur_ * 1.5 * scale) + 1) / scale;
    const QRectF rect(offsetX_ - pad, offsetY_ - pad, width() + 2 * pad, height() + 2 * pad);
    // The full image's pixels over the rectangle, as one image node would lay them out.
    const double across = rect.width() / node->full.width();
    const double down = rect.height() / node->full.height();
    const auto at = [&](int x, int y) { return QPointF(rect.x() + x * across, rect.y() + y * down); };
    QSGNode* child = node->firstChild();
    for (const QRect& target : node->targets) {
        static_cast<QSGImageNode*>(child)->setRect(
            target.isEmpty() ? QRectF() : QRectF(at(target.left(), target.top()), at(target.right() + 1, target.bottom() + 1)));
        child = child->nextSibling();
    }
    return node;
}

} // namespace pindrel
