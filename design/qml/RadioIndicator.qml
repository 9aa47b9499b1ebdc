import QtQuick
import Pindrel.Design

// The circular radio mark: a ring, and a dot inside it when selected.
Item {
    id: root
    property bool isSelected: false
    implicitWidth: 14
    implicitHeight: 14
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: root.isSelected ? Theme.palette.accent.base : Theme.palette.borderStrong
    }
    Rectangle {
        objectName: "dot"
        visible: root.isSelected
        anchors.centerIn: parent
        width: 6
        height: 6
        radius: 3
        color: Theme.palette.accent.base
    }
}
