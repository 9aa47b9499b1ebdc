#pragma once
// A disabled control takes no click. Qt Quick skips a disabled item when it looks for the item under a
// press, so the press reaches whatever lies beneath: a row that opens its editor, a card that picks itself.
// The filter below ends such a press (and the release and double click that follow it) at the disabled
// control, in every window of the application.

#include <QPointF>

class QQuickItem;

namespace pindrel {

/// The disabled control that a press of `button` at `scenePosition` lands on under `root`, or null when the
/// press lands on an enabled item that takes it, or on nothing that takes clicks.
QQuickItem* disabledControlAt(QQuickItem* root, QPointF scenePosition, Qt::MouseButton button);

/// Watches every window of the application. Idempotent; needs the application object.
void installDisabledClicks();

} // namespace pindrel
