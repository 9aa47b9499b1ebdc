#pragma once
// A Rectangle's rounded fill and border as one image, drawn as Qt Quick's software renderer draws the
// Rectangle itself, pixel for pixel. That renderer paints a fresh corner pixmap for every rounded Rectangle it
// is given; a list repeats the same few pills on every row, so the kit draws them from images shared by all
// alike ones instead.

#include <QColor>
#include <QImage>
#include <QRectF>

class QQuickWindow;
class QSGImageNode;

namespace pindrel {

/// What a rounded rectangle's image depends on besides its size.
struct RoundedLook {
    QColor fill;
    QColor border;
    double borderWidth = 0;
    double radius = 0;
};

/// The image of a rounded rectangle of `size` points at `dpr`, `ceil`ed to whole points as the renderer's
/// own rectangle is; shared by every caller that asks for the same one.
QImage roundedImage(const RoundedLook& look, QSizeF size, double dpr);

/// Shows `image` in `node` over `at`'s point for its whole size, making a texture only when `image` is not the
/// one `shown` (its cache key, updated here) was.
void showImage(QQuickWindow& window, QSGImageNode& node, const QImage& image, QPointF at, qint64& shown);

} // namespace pindrel
