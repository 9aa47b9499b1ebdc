import QtQuick
import Pindrel.Design

// The keyboard focus mark of a control: a ring in the theme's focus colour just outside its edge.
Item {
    id: root
    /// The control's own corner radius; the ring follows it 2 points further out.
    property real radius: 0
    Accessible.ignored: true
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: root.radius + 2
        color: "transparent"
        border.width: 2
        border.color: Theme.palette.focusRing
    }
}
