import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// A switch with its label, drawn in the theme's colours; a check box by class, which is what assistive
// technology reads it as.
T.CheckBox {
    id: control
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    spacing: Theme.metrics.space4
    implicitWidth: indicator.implicitWidth + spacing + contentItem.implicitWidth
    implicitHeight: Math.max(indicator.implicitHeight, contentItem.implicitHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    indicator: Rectangle {
        implicitWidth: 30
        implicitHeight: 18
        x: 0
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? Theme.palette.accent.base : Theme.palette.panelSunken
        border.width: Theme.metrics.hairline
        border.color: control.checked ? Theme.palette.accent.base : Theme.palette.border
        Rectangle {
            width: 14
            height: 14
            radius: 7
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x { NumberAnimation { duration: Theme.reduceMotion ? 0 : 120 } }
        }
        FocusRing {
            anchors.fill: parent
            radius: parent.radius
            visible: control.visualFocus
        }
    }
    contentItem: PlainText {
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        font: Theme.type.body
        color: Theme.palette.textPrimary
    }
}
