/*
 * Takes Escape from a window and its items while a popup other than a tool tip shows there, and
 * gives it to the popup drawn on top. The key comes in two steps: the filter accepts the
 * ShortcutOverride, so that Qt goes on to send a plain key press, and acts when that press reaches
 * the window. The top popup is looked up afresh for each event, so no state is kept between the
 * two. With no such popup, Escape passes untouched.
 */
#include "design/behaviour/TopLayerEscape.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace pindrel {

namespace {

constexpr int closeOnEscape = 0x10; // Popup.CloseOnEscape

QQuickItem* overlayOf(const QQuickWindow& window)
{
    if (!window.contentItem())
        return nullptr;
    for (QQuickItem* child : window.contentItem()->childItems())
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

QQuickWindow* windowOf(QObject* receiver)
{
    if (auto* window = qobject_cast<QQuickWindow*>(receiver))
        return window;
    if (auto* item = qobject_cast<QQuickItem*>(receiver))
        return item->window();
    return nullptr;
}

class TopLayerEscapeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool override = event->type() == QEvent::ShortcutOverride;
        // The cast is reached only for the two event types let through here, and both are
        // QKeyEvents.
        if ((!override && event->type() != QEvent::KeyPress) || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        QQuickWindow* window = windowOf(receiver);
        QObject* top = window ? topmostPopup(*window) : nullptr;
        if (!top)
            return false;
        if (override) {
            // Keeps Escape from the popups' own shortcuts: the key press below decides.
            event->accept();
            return true;
        }
        // The press reaches the window first, then its focus item: act once, on the window's.
        if (receiver != window)
            return true;
        // A popup whose policy lacks this flag still uses the key up, so the layer beneath it
        // stays open.
        if (top->property("closePolicy").toInt() & closeOnEscape) {
            // `reject` makes a dialog report that it was rejected as well as close; other popups
            // just close.
            const bool dialog = top->metaObject()->indexOfMethod("reject()") >= 0;
            QMetaObject::invokeMethod(top, dialog ? "reject" : "close");
        }
        return true;
    }
};

} // namespace

QObject* topmostPopup(const QQuickWindow& window)
{
    QQuickItem* overlay = overlayOf(window);
    if (!overlay)
        return nullptr;
    QList<QQuickItem*> layers;
    for (QQuickItem* child : overlay->childItems())
        if (child->isVisible() && child->inherits("QQuickPopupItem") && child->parent()
            && child->parent()->inherits("QQuickPopup"))
            layers.append(child);
    // Drawn last is on top: by z, then by order among siblings.
    std::stable_sort(layers.begin(), layers.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    // With z values 0, 1, 0 the sorted order is first, third, second, so the second popup is
    // returned. Tool tips are passed over, so one shown above a sheet does not take the sheet's
    // Escape.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (!(*it)->parent()->inherits("QQuickToolTip"))
            return (*it)->parent();
    return nullptr;
}

void installTopLayerEscape()
{
    static TopLayerEscapeFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new TopLayerEscapeFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace pindrel
