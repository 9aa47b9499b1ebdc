import QtQuick
import Pindrel.Design

// A dot in a status role's colour; `haloed` adds a soft glow behind it that takes no layout space.
Item {
    id: root
    property int role: StatusRole.Neutral
    property real size: 6
    property bool haloed: false
    readonly property color solid: Theme.statusColors(root.role, Theme.palette).solid
    implicitWidth: size
    implicitHeight: size

    SoftShadow {
        visible: root.haloed
        anchors.centerIn: parent
        width: root.size * 2.4
        height: root.size * 2.4
        cornerRadius: width / 2
        blur: root.size * 0.6
        color: Theme.opacity(root.solid, Theme.dark ? 0.35 : 0.2)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.solid
    }
}
