#pragma once
// What the user works on in a sheet stays in sight. A control the keyboard moves to (Tab, a shortcut, the
// sheet handing its first field or choice the keyboard) and a field shown in place (a choice made shows it)
// are scrolled into the view of every area that scrolls them inside the sheet, once the layout has placed
// them. A click moves nothing: what was clicked is in sight, and moving it under the pointer moves the click.
// A field made with new content (a wizard's next step) is left where the step begins: the step is read from
// its top. Lists keep their own focused row in view (`RevealFocus`).

class QQuickItem;

namespace pindrel {

/// Scrolls every area between `item` and the sheet around it, innermost first, just enough to show it whole
/// with room for a label above it; false while an area cannot scroll far enough to show it.
bool bringIntoSight(QQuickItem& item);

/// Watches every window of the application. Idempotent; needs the application object.
void installSheetSight();

} // namespace pindrel
