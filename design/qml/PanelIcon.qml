import QtQuick
import Pindrel.Design

// A symbol on a small rounded tile in a status role's colours.
Item {
    id: root
    property string systemImage
    property int role: StatusRole.Accent
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    implicitWidth: 26
    implicitHeight: 26

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: root.colors.soft
        border.color: root.colors.border
        border.width: Theme.metrics.hairline
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: root.systemImage
        size: 12
        color: root.colors.solid
    }
}
