#pragma once
// The room an item has between its top and its window's bottom edge, for a list that takes what the window
// leaves below it. Anything above the item may move it after it was first placed (a header that settles, a
// callout or a line made while it shows, a banner over the page, the window's height), so the room follows
// every item between it and the window as it moves: a layout that moves them before a frame gives the list
// its room before that frame. A scrolling view's offset above the item does not count: scrolling the page
// gives the item no more room.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace pindrel {

class RoomBelow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The item whose room is measured.
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    /// The window's height less the item's top in it; 0 while the item has no window.
    Q_PROPERTY(qreal room READ room NOTIFY roomChanged)
public:
    explicit RoomBelow(QObject* parent = nullptr);

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    qreal room() const { return room_; }

signals:
    void itemChanged();
    void roomChanged();

private:
    /// Follows the item, the items above it and its window, anew.
    void follow();
    void measure();

    QPointer<QQuickItem> item_;
    std::vector<QMetaObject::Connection> followed_;
    qreal room_ = 0;
};

/// The top of `item` in its window, leaving out the offsets of scrolling views above it.
qreal topInWindow(const QQuickItem& item);

} // namespace pindrel
