#pragma once
// Escape closes the topmost layer of a window only. Qt Quick gives Escape to the popup that holds the
// focus, which need not be the one on top: a confirmation opened over a sheet without taking the focus
// let Escape close the sheet beneath it and lose what was chosen there.

#include <QObject>

class QQuickWindow;

namespace pindrel {

/// The open popup drawn on top in `window`, or null.
QObject* topmostPopup(const QQuickWindow& window);

/// Watches every window of the application. Idempotent; needs the application object.
void installTopLayerEscape();

} // namespace pindrel
