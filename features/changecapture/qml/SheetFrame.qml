import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A modal sheet over the window holding one content, made from its file by `show` (as the sheet opens);
// closing drops the content with what it made.
Popup {
    id: root
    property real preferredWidth: 780
    signal loaded(Item item)
    signal showRequested(url file, var properties)

    function show(file: url, properties: var) { showRequested(file, properties) }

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
            onLoaded: root.loaded(item)
            Connections {
                target: root
                function onShowRequested(file: url, properties: var) { holder.setSource(file, properties) }
                function onClosed() { holder.source = "" }
            }
        }
    }
}
