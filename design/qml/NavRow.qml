import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One sidebar row: the item's symbol and title; accent fill, hairline and glow while selected, a hover
// fill under the pointer otherwise. Clicking writes the item's id through `activated`.
Item {
    id: root
    property var item: ({ id: "", title: "", systemImage: "" })
    property bool isSelected: false
    signal activated()

    implicitHeight: 34
    implicitWidth: 160
    Accessible.role: Accessible.PageTab
    Accessible.name: item.title
    Accessible.selected: isSelected
    Accessible.selectable: true
    Accessible.onPressAction: root.activated()

    // Built only for the selected row: the sidebar's other rows never show it.
    Loader {
        anchors.fill: parent
        active: root.isSelected
        sourceComponent: AccentBloom {
            radius: 10
            cornerRadius: Theme.metrics.radiusMedium
            opacity: 0.4
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: root.isSelected ? Theme.palette.accentSoft
                               : (mouse.containsMouse ? Theme.palette.rowHover : "transparent")
        border.width: root.isSelected ? Theme.metrics.hairline : 0
        border.color: Theme.palette.accentHairline
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.space5
        anchors.rightMargin: Theme.metrics.space5
        spacing: Theme.metrics.space5
        SymbolIcon {
            Layout.preferredWidth: 18
            name: root.item.systemImage
            size: 13
            color: root.isSelected ? Theme.palette.accent.base : Theme.palette.textSecondary
        }
        Text {
            Layout.fillWidth: true
            text: root.item.title
            font: Theme.type.body
            color: root.isSelected ? Theme.palette.textPrimary : Theme.palette.textSecondary
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
