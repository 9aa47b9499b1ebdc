import QtQuick
import QtQuick.Templates as T
import Pindrel.Design

// A chromeless button on a sunken capsule that puts a ready-made expression in the field.
T.AbstractButton {
    id: control
    property string label
    property string snippet

    text: label
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.metrics.space4
    rightPadding: Theme.metrics.space4
    topPadding: Theme.metrics.space2
    bottomPadding: Theme.metrics.space2
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: snippet

    contentItem: Text {
        text: control.label
        textFormat: Text.PlainText
        font: Theme.type.micro
        color: Theme.palette.textSecondary
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: height / 2
        color: control.down || control.hovered ? Theme.palette.rowHover : Theme.palette.panelSunken
        border.width: Theme.metrics.hairline
        border.color: Theme.palette.hairline
        FocusRing {
            anchors.fill: parent
            radius: parent.radius
            visible: control.visualFocus
        }
    }
}
