import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A modal sheet over the window: its content fills a raised surface of the asked size (shrunk to the
// window when it is smaller). The content is made from `source` with `properties` each time the sheet
// opens, and closing drops it with everything it made.
Popup {
    id: root
    property real preferredWidth: 860
    property real preferredHeight: 640
    /// The content's file.
    property url source
    /// The content's properties when it is made (its required ones among them).
    property var properties: ({})
    readonly property Item window: parent ? parent : null
    /// The content was just made: the host connects to it here.
    signal loaded(Item content)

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
        function load() { active ? setSource(root.source, root.properties) : setSource("") }
        onActiveChanged: load()
        Component.onCompleted: load()
        onLoaded: root.loaded(item as Item)
    }
}
