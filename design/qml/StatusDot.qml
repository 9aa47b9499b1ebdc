import QtQuick
import Pindrel.Design

// A dot in a status role's colour, optionally with a soft halo that takes no layout space. The halo is made
// only for a dot that shows one: lists repeat the dot on every row.
Rectangle {
    id: root
    property int role: StatusRole.Neutral
    property real size: 6
    property bool haloed: false
    readonly property color solid: Theme.statusColors(role, Theme.palette).solid
    implicitWidth: size
    implicitHeight: size
    radius: width / 2
    color: solid

    Loader {
        // Behind the dot.
        z: -1
        anchors.centerIn: parent
        active: root.haloed
        source: "StatusDotHalo.qml"
        onLoaded: (item as StatusDotHalo).owner = root
    }
}
