/*
 * Measures the height from an item's top to its window's bottom and keeps it current. `follow`
 * connects to the window and every ancestor; a move only measures again, while a new parent or
 * window rebuilds the connections.
 */
#include "design/kit/RoomBelow.h"

#include <QQuickWindow>

namespace pindrel {
namespace {

/// Whether `item` is the content of a scrolling view: its position is the view's offset.
bool isScrolledContent(const QQuickItem& item)
{
    const QQuickItem* view = item.parentItem();
    return view && view->inherits("QQuickFlickable") && view->property("contentItem").value<QQuickItem*>() == &item;
}

} // namespace

qreal topInWindow(const QQuickItem& item)
{
    qreal top = 0;
    // An item at y 10 in content scrolled to -300, inside a view at y 50, gives 10 + 50 = 60.
    for (const QQuickItem* at = &item; at; at = at->parentItem())
        if (!isScrolledContent(*at))
            top += at->y();
    return top;
}

RoomBelow::RoomBelow(QObject* parent) : QObject(parent) {}

void RoomBelow::setItem(QQuickItem* item)
{
    if (item == item_)
        return;
    item_ = item;
    follow();
    emit itemChanged();
}

void RoomBelow::follow()
{
    for (const QMetaObject::Connection& each : followed_)
        disconnect(each);
    followed_.clear();
    // Measured before the null check, so clearing the item brings the room back to 0.
    measure();
    if (!item_)
        return;
    const auto again = [this] { measure(); };
    const auto anew = [this] { follow(); };
    followed_.push_back(connect(item_, &QQuickItem::windowChanged, this, anew));
    if (QQuickWindow* window = item_->window())
        followed_.push_back(connect(window, &QWindow::heightChanged, this, again));
    for (QQuickItem* at = item_; at; at = at->parentItem()) {
        // A new parent anywhere in the chain changes which items lie above, so the whole chain is
        // followed afresh.
        followed_.push_back(connect(at, &QQuickItem::parentChanged, this, anew));
        if (!isScrolledContent(*at))
            followed_.push_back(connect(at, &QQuickItem::yChanged, this, again));
    }
}

void RoomBelow::measure()
{
    QQuickWindow* window = item_ ? item_->window() : nullptr;
    const qreal room = window ? window->height() - topInWindow(*item_) : 0;
    if (room == room_)
        return;
    room_ = room;
    emit roomChanged();
}

} // namespace pindrel
