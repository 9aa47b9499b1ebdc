/*
 * Draws an ambient background as a Qt Quick item: a plain rectangle, a still image or a moving
 * aurora mesh. The setters ignore equal values and otherwise go through changed(), which sets
 * dirty_ and asks for a repaint; updatePaintNode then redraws the content only while dirty_ is
 * set. For a moving aurora a timer first plans the next frame and, on its later firings, asks for
 * a repaint unless followed_, the value shared with the mesh node, is already ahead.
 */
#include "design/ambient/AmbientLayer.h"

#include "design/ambient/AuroraNode.h"

#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGImageNode>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace pindrel {

AmbientLayer::AmbientLayer(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode, and nothing would be drawn.
    setFlag(ItemHasContents, true);
    in_.canvas = QColor(0, 0, 0);
    in_.tint = QColor(0, 0, 0);
}

QString AmbientLayer::ambience() const { return rawValue(in_.ambience); }

void AmbientLayer::setAmbience(const QString& raw)
{
    // An unknown name falls back to none, which draws the plain canvas.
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

// A time of 0 or more pins the picture to that moment and keeps the timer off; a negative one lets
// it follow the clock.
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
    requestedTime_ = referenceSeconds();
    // The next frame is planned a moment later, once a theme change has set all its inputs.
    planned_ = false;
    // updateTimer() does nothing when the timer already runs as wanted, so the restart has to
    // happen here. Several setters in a row each push the planning back by a full interval.
    if (timer_.isActive())
        timer_.start(frameIntervalMs, Qt::CoarseTimer, this);
    emit inputsChanged();
    updateTimer();
    update();
}

void AmbientLayer::updateTimer()
{
    // Frames are planned from the window's first on: a plan made before it would only hold it up.
    const bool wanted = in_.ambience == Ambience::aurora && moving() && fixedTime_ < 0 && isVisible() && window()
                        && motion_ && motion_->known();
    if (wanted == timer_.isActive())
        return;
    if (wanted) {
        // The first firing then only plans a frame; it does not ask for a repaint.
        planned_ = false;
        timer_.start(frameIntervalMs, Qt::CoarseTimer, this);
    } else {
        timer_.stop();
    }
    emit runningChanged();
}

void AmbientLayer::planFrame()
{
    if (requestedTime_ < 0)
        requestedTime_ = referenceSeconds();
    // Looks ahead from the last requested frame, not from now, so the time already spent since
    // then is taken off the wait. A frame due 200 ms ago would give -200, which is raised to
    // frameIntervalMs.
    const double due = nextAuroraFrame(in_, requestedTime_, frameIntervalMs / 1000.0, longestWait);
    const double wait = (due - referenceSeconds()) * 1000.0;
    timer_.start(std::max(frameIntervalMs, static_cast<int>(std::lround(wait))), Qt::CoarseTimer, this);
    planned_ = true;
}

double AmbientLayer::frameTime() const
{
    if (fixedTime_ >= 0)
        return fixedTime_;
    // An aurora that has stopped moving keeps the time it was last drawn at; with the clock's
    // time, a mere change of colour or size would make it jump to another shape.
    if (in_.ambience == Ambience::aurora && !moving() && drawnTime_ > 0)
        return drawnTime_;
    return referenceSeconds();
}

void AmbientLayer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId())
        return QQuickItem::timerEvent(event);
    if (planned_) {
        const double followed = followed_->load(std::memory_order_relaxed);
        // The shared time has passed the last requested one, so planning goes on from there
        // without a repaint from this side. Otherwise the planned frame is due now and is
        // requested here.
        if (followed > requestedTime_) {
            requestedTime_ = followed;
        } else {
            requestedTime_ = referenceSeconds();
            dirty_ = true;
            update();
        }
    }
    planFrame();
}

void AmbientLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move without a new size needs no redraw.
    if (newGeometry.size() != oldGeometry.size()) {
        dirty_ = true;
        update();
    }
}

void AmbientLayer::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Must come before updateTimer(), which reads the motion_ of the new window.
    if (change == ItemSceneChange)
        watchMotion();
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateTimer();
}

// Drops the connections to the previous window's motion before following the new one. A change of
// movement redraws, while learning that the motion is known only affects the timer.
void AmbientLayer::watchMotion()
{
    disconnect(motionChanged_);
    disconnect(motionKnown_);
    motion_ = WindowMotion::of(window());
    if (motion_) {
        motionChanged_ = connect(motion_, &WindowMotion::movesChanged, this, &AmbientLayer::changed);
        motionKnown_ = connect(motion_, &WindowMotion::knownChanged, this, &AmbientLayer::updateTimer);
    }
}

namespace {

// The still layers are drawn once into an image; the aurora's moving mesh by the scene graph. The software
// scene graph has no custom shaders: there the aurora is an image too.
enum class NodeKind { canvas, image, mesh };

} // namespace

// Qt calls this on the render thread while the GUI thread is blocked, which is why the item's
// members can be read and written here without a lock.
QSGNode* AmbientLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    const bool shaders = QSGRendererInterface::isApiRhiBased(window()->rendererInterface()->graphicsApi());
    const NodeKind kind = in_.ambience == Ambience::none                 ? NodeKind::canvas
                          : in_.ambience == Ambience::aurora && shaders ? NodeKind::mesh
                                                                        : NodeKind::image;
    // The casts below rely on this: an old node is reused only when it was made for the same kind,
    // so its type is certain.
    if (old && kind != static_cast<NodeKind>(nodeKind_)) {
        delete old;
        old = nullptr;
    }
    nodeKind_ = static_cast<int>(kind);
    const bool fresh = !old;
    // A new node has no content yet, so it must be drawn even when no input changed.
    if (fresh)
        dirty_ = true;
    switch (kind) {
    case NodeKind::canvas: {
        auto* node = fresh ? window()->createRectangleNode() : static_cast<QSGRectangleNode*>(old);
        node->setColor(in_.canvas);
        node->setRect(boundingRect());
        dirty_ = false;
        return node;
    }
    case NodeKind::mesh: {
        auto* node = fresh ? new AuroraNode(followed_) : static_cast<AuroraNode*>(old);
        node->layout(size());
        // The node may have painted later moments since the last call. Its time is fetched before
        // frameTime() is asked, so an aurora that just stopped freezes at what it last painted.
        if (!fresh)
            drawnTime_ = node->painted();
        node->setFollowsClock(running());
        if (dirty_) {
            drawnTime_ = frameTime();
            node->paint(in_, drawnTime_);
            dirty_ = false;
        }
        return node;
    }
    case NodeKind::image: {
        auto* node = fresh ? window()->createImageNode() : static_cast<QSGImageNode*>(old);
        if (fresh) {
            // The node then deletes its texture when a new one is set or the node goes; otherwise
            // each redraw would leak one.
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        if (dirty_) {
            // Without shaders the aurora is drawn on the CPU at a quarter of the resolution and scaled up:
            // it is smooth enough, and a full-size drawing would hold up the thread that draws.
            const double scale = in_.ambience == Ambience::aurora ? 0.25 : 1.0;
            const double dpr = window()->effectiveDevicePixelRatio() * scale;
            // An item of 400 by 300 on a display with ratio 2 gets 800 by 600 pixels, or 200 by
            // 150 for the aurora. At least one pixel each way keeps a very thin item from asking
            // for an empty image.
            const QSize pixels(qMax(1, qRound(width() * dpr)), qMax(1, qRound(height() * dpr)));
            drawnTime_ = frameTime();
            node->setTexture(window()->createTextureFromImage(renderAmbient(in_, pixels, dpr, drawnTime_)));
            dirty_ = false;
        }
        // Set on each pass, so the picture is stretched over the whole item whatever its pixel
        // size.
        node->setRect(boundingRect());
        return node;
    }
    }
    return old;
}

} // namespace pindrel
