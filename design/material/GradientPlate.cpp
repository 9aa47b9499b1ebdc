/*
 * Paints a rounded plate: a diagonal gradient first, then an optional border on top of it. The
 * setters share one template, which notifies and schedules a repaint only when the value differs,
 * and paint reads the fields afresh each time it runs.
 */
#include "design/material/GradientPlate.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pindrel {

GradientPlate::GradientPlate(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

template <typename T> void GradientPlate::set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
    update();
}

void GradientPlate::setFrom(const QColor& c) { set(from_, c); }
void GradientPlate::setTo(const QColor& c) { set(to_, c); }
void GradientPlate::setRadius(double r) { set(radius_, r); }
void GradientPlate::setBorderColor(const QColor& c) { set(borderColor_, c); }
void GradientPlate::setBorderWidth(double w) { set(borderWidth_, w); }

void GradientPlate::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Held to half the shorter side: a 100 by 40 plate with radius 30 gets 20, which makes its
    // ends half circles.
    const double r = std::min(radius_, std::min(box.width(), box.height()) / 2);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, from_);
    gradient.setColorAt(1, to_);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRoundedRect(box, r, r);
    if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
        // Stroked inside the edge, so the border never enlarges the plate.
        const double half = borderWidth_ / 2;
        // A pen straddles its path, so a width of 2 needs the path 1 in to cover 0 to 2. The
        // radius below shrinks by the same half to stay concentric.
        const QRectF inner = box.adjusted(half, half, -half, -half);
        painter->setPen(QPen(borderColor_, borderWidth_));
        // Otherwise the gradient brush would fill the inner shape a second time.
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(inner, std::max(0.0, r - half), std::max(0.0, r - half));
    }
}

} // namespace pindrel
