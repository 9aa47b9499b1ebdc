import QtQuick
import QtQuick.Controls
import Pindrel.Design

// The round button between two endpoint cards; it swaps nothing itself, it only reports the click.
Item {
    id: root
    signal activated()
    readonly property bool hovering: pointer.containsMouse
    implicitWidth: 34
    implicitHeight: 34
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: DesignText.swapHelp
    Accessible.onPressAction: root.activated()
    Keys.onSpacePressed: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()

    SoftShadow {
        anchors.fill: parent
        cornerRadius: width / 2
        blur: 10
        color: root.hovering ? Theme.palette.accentGlow : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.palette.panelRaised
        border.width: 1
        border.color: root.hovering ? Theme.palette.accent.base : Theme.palette.accentHairline
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: "arrow.left.arrow.right"
        size: 12
        color: root.hovering ? Theme.palette.accent.onSurface : Theme.palette.accent.base
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.activated()
    }
    ToolTip.visible: hovering
    ToolTip.delay: 600
    ToolTip.text: DesignText.swapHelp
}
