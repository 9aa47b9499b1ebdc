#pragma once
// Driving a whole window as a user does: letting its screens settle, clicking and scrolling, and finding
// controls by the names assistive technology reads.

#include <QAccessible>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace pindrel::test {

/// Lets the screen's reads land and its layout follow them: lists build the rows beyond the first ones a few
/// at a time between frames, half made until they are done.
void settle(QQuickWindow& window);

/// A real click in the middle of `item`; the pointer then leaves the window, so nothing it passed stays
/// hovered or opens a tool tip.
void clickOn(QQuickWindow& window, QQuickItem* item);

/// The scrolling area `item` lies in, the nearest; null when none holds it.
QQuickItem* scrollAreaOf(QQuickItem* item);

/// Scrolls the area that holds `item` until its lower edge shows, as a user would with the wheel.
void scrollIntoView(QQuickItem* item);

/// The first visible item below `root` that assistive technology names `name`.
QQuickItem* findNamed(QQuickItem* root, const QString& name);

/// The first visible item below `root` in `role` whose accessible name starts with `prefix`.
QQuickItem* findByRole(QQuickItem* root, QAccessible::Role role, const QString& prefix = {});

} // namespace pindrel::test
