import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A modal sheet over the window holding one content; closing drops the content with what it made.
Popup {
    id: root
    property real preferredWidth: 780
    property Component sheet

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    anchors.centerIn: Overlay.overlay
    width: Overlay.overlay ? Math.min(preferredWidth, Overlay.overlay.width - 2 * Theme.metrics.space7) : preferredWidth
    height: Overlay.overlay ? Math.min(implicitHeight, Overlay.overlay.height - 2 * Theme.metrics.space7) : implicitHeight

    background: Surface {
        level: SurfaceLevel.Raised
        radius: Theme.metrics.radiusLarge
    }
    contentItem: Flickable {
        implicitHeight: holder.implicitHeight
        contentHeight: holder.implicitHeight
        contentWidth: width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Loader {
            id: holder
            width: parent.width
            active: root.visible
            sourceComponent: root.sheet
        }
    }
}
