#pragma once
// A sheet opens with the keyboard in its first field. A sheet whose content is loaded into it (a Loader is
// a focus scope of its own) leaves the keyboard on its frame or on that scope, where typing goes nowhere;
// once either holds the keyboard, the first field in layout order (a single- or multi-line text input that takes typing)
// gets it. A sheet without such a field keeps it on its frame, from where Tab moves into the sheet.

class QQuickItem;

namespace pindrel {

/// The first field of the sheet whose frame is `popupItem`, in layout order; null when it has none.
QQuickItem* firstFieldIn(QQuickItem* popupItem);

/// Watches every window of the application. Idempotent; needs the application object.
void installSheetFocus();

} // namespace pindrel
