#pragma once
// Walks a long list with the keyboard as a user does: real Tab and Shift+Tab presses on the window, from the
// first row's first control to the last row's last control and back.

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace pindrel::test {

/// Gives the focus to the first control of `list`'s first row, tabs to the last row's last control, then
/// Shift+Tabs back to the first. Each press must land on the next control of the row in view (left to right,
/// or right to left going back), or on the first (last) control of the next row, never outside the list; one
/// press past either end leaves the list. Answers what went wrong at the first fault, empty when the walk went through.
QString walkListWithTab(QQuickWindow& window, QQuickItem* list);

} // namespace pindrel::test
