import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Pindrel.Design

// A small square button that shows only a symbol and explains itself with a tool tip, which is also its
// accessible name. Lists repeat it on every row, so its tip and focus ring are made when first shown.
T.AbstractButton {
    id: control
    property string systemImage
    property string help
    readonly property bool hovering: hovered

    implicitWidth: 22
    implicitHeight: 22
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: help
    onHoveredChanged: {
        if (hovered && help !== "") {
            ToolTip.delay = 600
            ToolTip.show(help)
        } else if (!hovered) {
            ToolTip.hide()
        }
    }

    contentItem: SymbolIcon {
        name: control.systemImage
        size: 11
        color: control.hovering ? Theme.palette.textPrimary : Theme.palette.textTertiary
    }
    background: Rectangle {
        radius: Theme.metrics.radiusSmall
        color: control.hovering ? Theme.palette.rowHover : "transparent"
        Loader {
            anchors.fill: parent
            active: control.visualFocus
            sourceComponent: FocusRing { radius: Theme.metrics.radiusSmall }
        }
    }
}
