/*
 * Looks up, scales and paints a brand image in stages. Changes of kind, appearance, cache, size,
 * scene, visibility or pixel ratio only call `polish()`, and Qt then runs `updatePolish` before
 * the next frame, so several changes cost one pass. That pass fetches the image, rebuilds
 * `scaled_` if needed and asks for a repaint; `paint` just draws `scaled_`.
 */
#include "design/brand/BrandImage.h"

#include <QPainter>
#include <QQuickWindow>

namespace pindrel {

BrandImage::BrandImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFlag(ItemHasContents, true);
}

void BrandImage::setKind(Kind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    emit kindChanged();
    polish();
}

void BrandImage::setDark(bool dark)
{
    if (dark_ == dark)
        return;
    dark_ = dark;
    emit darkChanged();
    polish();
}

// The cache is not owned: it must outlive its use here or be replaced first.
void BrandImage::setCache(BrandImageCache* cache)
{
    cache_ = cache;
    polish();
}

double BrandImage::imageAspect() const
{
    return image_.isNull() || image_.height() == 0 ? 0 : double(image_.width()) / image_.height();
}

void BrandImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    polish();
}

void BrandImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move without a resize leaves the scaled image valid.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void BrandImage::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Becoming visible must polish again, because `updatePolish` does nothing while the item is
    // hidden.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged)
        polish();
}

void BrandImage::lookUp()
{
    BrandImageCache& cache = cache_ ? *cache_ : kind_ == Kind::Logo ? BrandImageCache::logo() : BrandImageCache::mark();
    const QImage found = cache.image(dark_ ? Appearance::dark : Appearance::light).value_or(QImage());
    // Both states are taken before the change. A first lookup that finds nothing leaves `loaded`
    // false but turns `missing` true, and that must be signalled too.
    const bool wasLoaded = loaded();
    const bool wasMissing = missing();
    lookedUp_ = true;
    // An equal cache key means the same image data, so the scaled copy can stay. Otherwise it must
    // be dropped: `updatePolish` compares sizes only and would keep the old picture at an
    // unchanged size.
    if (found.cacheKey() != image_.cacheKey() || found.isNull() != image_.isNull()) {
        image_ = found;
        scaled_ = QImage();
    }
    if (wasLoaded != loaded() || wasMissing != missing())
        emit loadedChanged();
}

void BrandImage::updatePolish()
{
    // A hidden image (a fall-back while the image it stands in for is shown) is not decoded; it is looked
    // up when it shows.
    if (!isVisible())
        return;
    lookUp();
    if (image_.isNull()) {
        scaled_ = QImage();
        update();
        return;
    }
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The wordmark always keeps its 225:167 proportions; the mark keeps its file's own.
    const QSizeF shape = kind_ == Kind::Logo ? QSizeF(225, 167) : QSizeF(image_.size());
    // In device pixels: a logo in a 100 by 100 item fits as 100 by 74.2, which at a ratio of 2
    // gives 200 by 148.
    const QSize target = (shape.scaled(size(), Qt::KeepAspectRatio) * dpr).toSize();
    if (target.isEmpty()) {
        scaled_ = QImage();
    } else if (scaled_.size() != target) {
        // Area-averaged downscaling: the high-quality interpolation a large artwork needs at small sizes.
        scaled_ = image_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Lets `paint` get the size back in item units: 200 by 148 at a ratio of 2 is drawn as 100
        // by 74.
        scaled_.setDevicePixelRatio(dpr);
    }
    update();
}

void BrandImage::paint(QPainter* painter)
{
    if (scaled_.isNull())
        return;
    const QSizeF drawn = scaled_.deviceIndependentSize();
    // Centres the image in the space left over: 74 high in an item of 100 starts at 13.
    const QPointF at((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(at, drawn), scaled_);
}

} // namespace pindrel
