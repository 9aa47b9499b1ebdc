import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A hover area that explains what it covers with a tool tip; it takes no clicks.
MouseArea {
    id: root
    property string help
    hoverEnabled: true
    acceptedButtons: Qt.NoButton
    ToolTip.visible: containsMouse && help !== ""
    ToolTip.delay: 600
    ToolTip.text: help
}
