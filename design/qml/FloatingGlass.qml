import QtQuick
import Pindrel.Design

// The background of floating chrome: a translucent fill with a faint white hairline inside its edge.
Item {
    id: root
    property real radius: 15

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.regularMaterial
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.color: Theme.glassOutline
        border.width: 1
    }
}
