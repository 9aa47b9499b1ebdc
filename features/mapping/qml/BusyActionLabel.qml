import QtQuick
import Pindrel.Design

// A button's content that turns into a small progress indicator and a working title while `busy`.
Item {
    id: root
    property bool busy
    property string title
    property string busyTitle
    property string systemImage: ""
    property int placement: ActionLabel.Trailing
    property color color: Theme.palette.textPrimary
    property font font: Theme.type.bodyStrong

    implicitWidth: busy ? working.implicitWidth : label.implicitWidth
    implicitHeight: Math.max(working.implicitHeight, label.implicitHeight)

    ActionLabel {
        id: label
        anchors.centerIn: parent
        visible: !root.busy
        title: root.title
        systemImage: root.systemImage
        placement: root.placement
        color: root.color
        font: root.font
    }
    Row {
        id: working
        anchors.centerIn: parent
        visible: root.busy
        spacing: 6
        MappingSpinner {
            anchors.verticalCenter: parent.verticalCenter
            running: root.busy
            color: root.color
            accessibleName: root.busyTitle
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.busyTitle
            textFormat: Text.PlainText
            font: root.font
            color: root.color
            Accessible.ignored: true
        }
    }
}
