import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A check box with its title in the body type; `toggled` carries the new state.
Item {
    id: root
    property string title
    property bool checked: false
    signal toggled(bool checked)

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(row.implicitHeight, Theme.metrics.controlHeightSmall)
    opacity: enabled ? 1 : 0.45
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: if (enabled) root.toggled(!checked)
    Keys.onSpacePressed: root.toggled(!checked)

    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space3
        Rectangle {
            implicitWidth: 14
            implicitHeight: 14
            radius: 3
            color: root.checked ? Theme.palette.accent.base : Theme.palette.panelSunken
            border.width: Theme.metrics.hairline
            border.color: root.checked ? Theme.palette.accent.base : Theme.palette.borderStrong
            SymbolIcon {
                anchors.centerIn: parent
                visible: root.checked
                name: "checkmark"
                size: 11
                color: Theme.palette.accent.onFill
            }
        }
        PlainText {
            text: root.title
            font: Theme.type.body
            color: Theme.palette.textPrimary
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.checked)
    }
}
