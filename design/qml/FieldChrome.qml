import QtQuick
import Pindrel.Design

// The frame of a text field: sunken fill, a thin border inside the edge, rounded corners, 4 points taller
// than a control. It looks the same focused or not. Used as a field's background.
Rectangle {
    implicitWidth: 200
    implicitHeight: Theme.metrics.controlHeight + 4
    radius: Theme.metrics.radiusMedium
    color: Theme.palette.panelSunken
    border.color: Theme.palette.border
    border.width: Theme.metrics.hairline
}
