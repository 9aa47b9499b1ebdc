import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A modal sheet over the window: its content fills a raised surface of the asked size (shrunk to the window
// when it is smaller). Opening makes the content afresh from its file and first values; closing drops it
// with everything it made. The content's `dismiss` signal closes the sheet.
Popup {
    id: root
    property real preferredWidth: 900
    property real preferredHeight: 660
    /// The content's QML file, relative to this module.
    property string sheet
    /// The content's first property values, read at each opening.
    property var sheetProperties: ({})
    /// The content while the sheet is open, else null.
    readonly property alias content: loader.item

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    anchors.centerIn: Overlay.overlay
    width: Overlay.overlay ? Math.min(preferredWidth, Overlay.overlay.width - 2 * Theme.metrics.space7) : preferredWidth
    height: Overlay.overlay ? Math.min(preferredHeight, Overlay.overlay.height - 2 * Theme.metrics.space7) : preferredHeight
    onVisibleChanged: {
        if (visible)
            loader.setSource(Qt.resolvedUrl(root.sheet), root.sheetProperties)
        else
            loader.source = ""
    }

    background: Surface {
        level: SurfaceLevel.Raised
        radius: Theme.metrics.radiusLarge
    }
    contentItem: Loader {
        id: loader
    }
    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onDismiss() { root.close() }
    }
}
