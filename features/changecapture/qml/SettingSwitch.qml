import QtQuick
import Pindrel.Design

// A labelled on/off switch. It shows `checked` as given and only reports the wish: the owner decides
// whether the value changes.
Item {
    id: root
    property string text
    property bool checked: false
    property font font: Theme.type.body
    signal toggled(bool on)
    readonly property var accent: Theme.statusColors(StatusRole.Accent, Theme.palette)

    implicitWidth: label.implicitWidth + track.width + Theme.metrics.space5
    implicitHeight: Math.max(label.implicitHeight, track.height) + Theme.metrics.space2
    opacity: enabled ? 1 : 0.55
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: if (enabled) root.toggled(!root.checked)
    Accessible.onPressAction: if (enabled) root.toggled(!root.checked)
    Keys.onSpacePressed: root.toggled(!root.checked)

    PlainText {
        id: label
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: Theme.metrics.space5
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: root.font
        color: Theme.palette.textPrimary
        wrapMode: Text.Wrap
    }
    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 20
        radius: height / 2
        color: root.checked ? root.accent.solid : Theme.palette.panelSunken
        border.color: Theme.palette.hairline
        Rectangle {
            width: 16
            height: 16
            radius: 8
            y: 2
            x: root.checked ? parent.width - width - 2 : 2
            color: Theme.palette.panelRaised
            border.color: Theme.palette.hairline
        }
    }
    FocusRing {
        anchors.fill: track
        radius: track.radius
        visible: root.activeFocus
    }
    TapHandler { onTapped: root.toggled(!root.checked) }
}
