#include "design/material/BandedBorder.h"

#include "design/material/RoundedImage.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace pindrel {
namespace {

/// Holds the parts, and the one texture they all show.
class BorderNode : public QSGNode {
public:
    std::unique_ptr<QSGTexture> corners;
};

} // namespace

BandedBorder::BandedBorder(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

template <typename T> void BandedBorder::set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    dirty_ = true;
    emit lookChanged();
    update();
}

void BandedBorder::setColor(const QColor& c) { set(color_, c); }
void BandedBorder::setBorderWidth(double w) { set(borderWidth_, w); }
void BandedBorder::setRadius(double r) { set(radius_, r); }

void BandedBorder::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        dirty_ = true;
        update();
    }
}

QSGNode* BandedBorder::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // In whole points, as the Rectangle it stands for is drawn. Without room for its corners it draws nothing:
    // a surface shows the whole Rectangle there.
    const QRect box = QRectF(QPointF(), size()).toAlignedRect();
    const int w = box.width();
    const int h = box.height();
    const int pen = color_.alpha() > 0 ? qRound(borderWidth_) : 0;
    const int r = qFloor(std::min(std::min(w, h) * 0.5, radius_));
    if (pen <= 0 || r < pen || w <= 0 || h <= 0) {
        delete old;
        return nullptr;
    }
    if (old && !dirty_)
        return old;
    dirty_ = false;
    // A new node rather than new parts under the old one: the software renderer places a part added later under
    // a plain node as if it stood at the window's origin.
    delete old;
    auto* node = new BorderNode;

    QQuickWindow& view = *window();
    const double dpr = view.effectiveDevicePixelRatio();
    // A border a point more than 2r square is its four corners and a point of each edge.
    const QImage corners = roundedImage({Qt::transparent, color_, borderWidth_, radius_}, QSizeF(2 * r + 1, 2 * r + 1), dpr);
    node->corners.reset(view.createTextureFromImage(corners));
    const double s = r * dpr;
    // Each part a piece of that picture: a corner as it is, an edge stretched from its point.
    const auto part = [&](QSGNode& parent, const QRectF& at, const QRectF& from) {
        QSGImageNode* piece = view.createImageNode();
        piece->setOwnsTexture(false);
        piece->setTexture(node->corners.get());
        piece->setSourceRect(from);
        piece->setRect(at);
        parent.appendChildNode(piece);
    };
    const double penRows = pen * dpr;
    const double far = (2 * r + 1 - pen) * dpr;
    part(*node, QRectF(0, 0, r, r), QRectF(0, 0, s, s));
    part(*node, QRectF(w - r, 0, r, r), QRectF(s + dpr, 0, s, s));
    part(*node, QRectF(0, h - r, r, r), QRectF(0, s + dpr, s, s));
    part(*node, QRectF(w - r, h - r, r, r), QRectF(s + dpr, s + dpr, s, s));
    part(*node, QRectF(r, 0, w - 2 * r, pen), QRectF(s, 0, dpr, penRows));
    part(*node, QRectF(r, h - pen, w - 2 * r, pen), QRectF(s, far, dpr, penRows));
    // The sides in runs that meet on whole points, so on whole device rows.
    const int run = std::max(1, static_cast<int>(std::floor(longestRun / dpr)));
    for (int y = r; y < h - r; y += run) {
        const int rows = std::min(run, h - r - y);
        part(*node, QRectF(0, y, pen, rows), QRectF(0, s, penRows, dpr));
        part(*node, QRectF(w - pen, y, pen, rows), QRectF(far, s, penRows, dpr));
    }
    return node;
}

} // namespace pindrel
