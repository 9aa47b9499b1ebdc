#include "design/ambient/AmbientLayer.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QTimerEvent>

namespace pindrel {

AmbientLayer::AmbientLayer(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    in_.canvas = QColor(0, 0, 0);
    in_.tint = QColor(0, 0, 0);
}

QString AmbientLayer::ambience() const { return rawValue(in_.ambience); }

void AmbientLayer::setAmbience(const QString& raw)
{
    const Ambience a = fromRawValue<Ambience>(raw).value_or(Ambience::none);
    if (a == in_.ambience)
        return;
    in_.ambience = a;
    changed();
}

void AmbientLayer::setCanvas(const QColor& c)
{
    if (c == in_.canvas)
        return;
    in_.canvas = c;
    changed();
}

void AmbientLayer::setTint(const QColor& c)
{
    if (c == in_.tint)
        return;
    in_.tint = c;
    changed();
}

void AmbientLayer::setStrength(double s)
{
    if (s == in_.strength)
        return;
    in_.strength = s;
    changed();
}

void AmbientLayer::setLine(const QColor& c)
{
    if (c == in_.line)
        return;
    in_.line = c;
    changed();
}

void AmbientLayer::setAnimated(bool a)
{
    if (a == animated_)
        return;
    animated_ = a;
    changed();
}

void AmbientLayer::setFixedTime(double t)
{
    if (t == fixedTime_)
        return;
    fixedTime_ = t;
    changed();
}

void AmbientLayer::changed()
{
    dirty_ = true;
    emit inputsChanged();
    updateTimer();
    update();
}

void AmbientLayer::updateTimer()
{
    const bool wanted = in_.ambience == Ambience::aurora && animated_ && fixedTime_ < 0 && isVisible() && window();
    if (wanted == timer_.isActive())
        return;
    if (wanted)
        timer_.start(frameIntervalMs, Qt::PreciseTimer, this);
    else
        timer_.stop();
    emit runningChanged();
}

double AmbientLayer::frameTime() const
{
    if (fixedTime_ >= 0)
        return fixedTime_;
    if (in_.ambience == Ambience::aurora && !animated_ && drawnTime_ > 0)
        return drawnTime_;
    return referenceSeconds();
}

void AmbientLayer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId())
        return QQuickItem::timerEvent(event);
    dirty_ = true;
    update();
}

void AmbientLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        dirty_ = true;
        update();
    }
}

void AmbientLayer::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateTimer();
}

QSGNode* AmbientLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        dirty_ = true;
    }
    if (dirty_) {
        const double dpr = window()->effectiveDevicePixelRatio();
        const QSize pixels(qMax(1, qRound(width() * dpr)), qMax(1, qRound(height() * dpr)));
        drawnTime_ = frameTime();
        node->setTexture(window()->createTextureFromImage(renderAmbient(in_, pixels, dpr, drawnTime_)));
        dirty_ = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace pindrel
