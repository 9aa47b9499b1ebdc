#include "design/behaviour/DisabledClicks.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace pindrel {

namespace {

/// A tap handler takes clicks for an item that takes none itself.
bool hasTapHandler(const QQuickItem* item)
{
    const QObjectList& children = item->children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject* child) { return child->inherits("QQuickTapHandler"); });
}

bool takesClicks(const QQuickItem* item, Qt::MouseButton button)
{
    return (item->acceptedMouseButtons() & button) || hasTapHandler(item);
}

/// The overlay takes clicks only while a modal popup is open on it; otherwise they pass to what is beneath.
bool overlayBlocks(const QQuickItem* overlay)
{
    const QList<QQuickItem*> children = overlay->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) {
        return child->isVisible() && child->inherits("QQuickPopupItem") && child->parent()
               && child->parent()->property("modal").toBool();
    });
}

enum class Hit { nothing, taken, disabled };

/// Walks the items under the point from the top down, as the delivery of a press does, but without passing
/// over disabled ones.
Hit hitAt(QQuickItem* item, QPointF scene, Qt::MouseButton button, QQuickItem*& found)
{
    if (!item->isVisible())
        return Hit::nothing;
    const bool inside = item->contains(item->mapFromScene(scene));
    if (item->clip() && !inside)
        return Hit::nothing;
    QList<QQuickItem*> children = item->childItems();
    // Drawn last is on top: by z, then by order among siblings.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const Hit hit = hitAt(*it, scene, button, found); hit != Hit::nothing)
            return hit;
    if (!inside)
        return Hit::nothing;
    if (item->inherits("QQuickOverlay"))
        return overlayBlocks(item) ? Hit::taken : Hit::nothing;
    if (!takesClicks(item, button))
        return Hit::nothing;
    if (item->isEnabled())
        return Hit::taken;
    found = item;
    return Hit::disabled;
}

class DisabledClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return false;
        auto* window = qobject_cast<QQuickWindow*>(receiver);
        if (!window || !window->contentItem())
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease) {
            // The release of a press that ended at a disabled control ends there too.
            if (window != window_ || !(ended_ & mouse->button()))
                return false;
            ended_ &= ~mouse->button();
            return true;
        }
        if (!disabledControlAt(window->contentItem(), mouse->scenePosition(), mouse->button()))
            return false;
        if (window != window_)
            ended_ = {};
        window_ = window;
        ended_ |= mouse->button();
        return true;
    }

private:
    QPointer<QQuickWindow> window_;
    Qt::MouseButtons ended_;
};

} // namespace

QQuickItem* disabledControlAt(QQuickItem* root, QPointF scenePosition, Qt::MouseButton button)
{
    QQuickItem* found = nullptr;
    return hitAt(root, scenePosition, button, found) == Hit::disabled ? found : nullptr;
}

void installDisabledClicks()
{
    static DisabledClickFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new DisabledClickFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace pindrel
