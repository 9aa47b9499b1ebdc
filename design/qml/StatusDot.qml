import QtQuick
import Pindrel.Design

// A dot in a status role's colour.
Item {
    id: root
    property int role: StatusRole.Neutral
    property real size: 6
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.statusColors(root.role, Theme.palette).solid
    }
}
