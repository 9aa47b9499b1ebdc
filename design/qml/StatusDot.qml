import QtQuick
import Pindrel.Design

// A dot in a status role's colour, optionally with a soft halo that takes no layout space.
Item {
    id: root
    property int role: StatusRole.Neutral
    property real size: 6
    property bool haloed: false
    readonly property color solid: Theme.statusColors(role, Theme.palette).solid
    implicitWidth: size
    implicitHeight: size

    SoftShadow {
        objectName: "halo"
        visible: root.haloed
        anchors.centerIn: parent
        width: root.size * 2.4
        height: root.size * 2.4
        cornerRadius: width / 2
        blur: root.size * 0.6
        color: Theme.opacity(root.solid, ViewRules.haloOpacity(Theme.dark))
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.solid
    }
}
