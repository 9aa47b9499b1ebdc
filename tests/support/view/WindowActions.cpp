/*
 * Drives a window from a test: waits until its content has stopped changing, clicks, scrolls and
 * looks items up through the accessibility interface. A lookup sees only what is built and visible
 * at that moment, so `settle` belongs before it and after an action that changes the screen.
 */
#include "tests/support/view/WindowActions.h"

#include "tests/support/WaitUntil.h"
#include "tests/support/view/ViewTesting.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace pindrel::test {

void settle(QQuickWindow& window)
{
    // Null when the window has no QML engine or the engine no controller; the wait for half-made
    // items is then skipped.
    QQmlIncubationController* incubation = qmlEngine(&window) ? qmlEngine(&window)->incubationController() : nullptr;
    // Repeated because finished work can change the screen, which may create items and start
    // further work.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        // Screens left behind go as they would in the application's own event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitForEngineWork();
        if (incubation)
            waitUntil([&] {
                // Each check draws a frame, so that items built between frames can move on while
                // this waits.
                window.grabWindow();
                return incubation->incubatingObjectCount() == 0;
            });
        window.grabWindow();
    }
}

// Does not scroll: an item outside the shown part needs `scrollIntoView` first.
void clickOn(QQuickWindow& window, QQuickItem* item)
{
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &left);
}

QQuickItem* scrollAreaOf(QQuickItem* item)
{
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->inherits("QQuickFlickable"))
            return at;
    return nullptr;
}

void scrollIntoView(QQuickItem* item)
{
    QQuickItem* area = scrollAreaOf(item);
    if (!area)
        return;
    // A lower edge at 430 in an area 400 high gives 30, and the content moves by 31. An edge
    // already above the bottom gives zero or less and nothing moves.
    const qreal below = item->mapToItem(area, QPointF(0, item->height())).y() - area->height();
    if (below > 0)
        area->setProperty("contentY", area->property("contentY").toReal() + below + 1);
}

QQuickItem* findNamed(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : descendants(root))
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
            item->isVisible() && accessible && accessible->text(QAccessible::Name) == name)
            return item;
    return nullptr;
}

QQuickItem* findByRole(QQuickItem* root, QAccessible::Role role, const QString& prefix)
{
    // Parents come before their children in the search, and the default empty prefix matches every
    // name, leaving the role alone to decide.
    for (QQuickItem* item : descendants(root))
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
            item->isVisible() && accessible && accessible->role() == role
            && accessible->text(QAccessible::Name).startsWith(prefix))
            return item;
    return nullptr;
}

} // namespace pindrel::test
