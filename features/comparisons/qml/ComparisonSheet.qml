import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A modal sheet over the window: its content fills a raised surface of the asked size (shrunk to the window
// when it is smaller). Closing drops the content with everything it made.
Popup {
    id: root
    property real preferredWidth: 900
    property real preferredHeight: 660
    property Component sheet

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    anchors.centerIn: Overlay.overlay
    width: Overlay.overlay ? Math.min(preferredWidth, Overlay.overlay.width - 2 * Theme.metrics.space7) : preferredWidth
    height: Overlay.overlay ? Math.min(preferredHeight, Overlay.overlay.height - 2 * Theme.metrics.space7) : preferredHeight

    background: Surface {
        level: SurfaceLevel.Raised
        radius: Theme.metrics.radiusLarge
    }
    contentItem: Loader {
        active: root.visible
        sourceComponent: root.sheet
    }
}
