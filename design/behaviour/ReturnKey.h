#pragma once
// What Return and the keypad's Enter do in a window. On a focused button they press it, as Space does (Qt
// Quick's buttons hear only Space). In a sheet, a Return that nothing in it used (a single-line field
// passes it on) presses the sheet's default button: the visible, enabled button with `isDefault` set.

class QQuickItem;

namespace pindrel {

/// The default button of the sheet whose frame is `popupItem`, or null when it has none that can be pressed.
QQuickItem* defaultButtonIn(QQuickItem* popupItem);

/// Watches every window of the application. Idempotent; needs the application object.
void installReturnKey();

} // namespace pindrel
