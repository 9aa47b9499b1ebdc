import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A hover area that explains what it covers with a tool tip; it takes no clicks. The tip is made when the
// pointer first rests here, not with every row of a long list.
MouseArea {
    id: root
    property string help
    hoverEnabled: true
    acceptedButtons: Qt.NoButton
    onContainsMouseChanged: {
        if (containsMouse && help !== "") {
            ToolTip.delay = 600
            ToolTip.show(help)
        } else if (!containsMouse) {
            ToolTip.hide()
        }
    }
}
