#pragma once
// A sheet opens with the keyboard in its first field, or, in a sheet without one, on its first choice: a
// control Tab stops at that picks or sets something (a card, a box, a switch, a picker, a chip), not a button
// that acts (Cancel, Continue, Delete). A sheet whose content is loaded into it (a Loader is a focus scope of its own)
// leaves the keyboard on its frame or on that scope, where typing goes nowhere; once either holds the keyboard,
// the first field in layout order (a single- or multi-line text input that takes typing), else the first
// choice, gets it. Content read after the sheet opened (from the engine) is looked through again after each
// frame for as long as the frame keeps the keyboard. A sheet of buttons alone keeps it on its frame, from
// where Tab moves into the sheet, and where Return presses nothing.

class QQuickItem;

namespace pindrel {

/// The first field of the sheet whose frame is `popupItem`, in layout order; null when it has none.
QQuickItem* firstFieldIn(QQuickItem* popupItem);

/// The first choice of the sheet whose frame is `popupItem`, in layout order; null when it has none.
QQuickItem* firstChoiceIn(QQuickItem* popupItem);

/// Watches every window of the application. Idempotent; needs the application object.
void installSheetFocus();

} // namespace pindrel
