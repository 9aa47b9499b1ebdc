import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// One row of the target picker's list: a target's name with its detail or the note that another source
// item uses it, or the row that clears the selection. Checked when it is the current one.
T.AbstractButton {
    id: control
    property string label
    property string trailing
    property bool claimed: false
    property bool isCurrent: false
    property bool isClear: false

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: Theme.metrics.space5
    rightPadding: Theme.metrics.space5
    topPadding: Theme.metrics.space3
    bottomPadding: Theme.metrics.space3
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    readonly property int accessibleRole: Accessible.ListItem
    readonly property bool accessibleChecked: isCurrent
    Accessible.role: Accessible.ListItem
    Accessible.name: trailing === "" ? label : label + ", " + trailing
    Accessible.checkable: true
    Accessible.checked: isCurrent

    contentItem: RowLayout {
        spacing: Theme.metrics.space4
        SymbolIcon {
            visible: control.isClear
            name: "xmark.circle.fill"
            size: 10
            color: Theme.palette.textTertiary
        }
        PlainText {
            Layout.fillWidth: true
            text: control.label
            font: control.isClear ? Theme.type.body : Theme.type.mono
            color: Theme.palette.textPrimary
            elide: Text.ElideMiddle
            maximumLineCount: 1
            Accessible.ignored: true
        }
        PlainText {
            visible: control.trailing !== ""
            text: control.trailing
            font: Theme.type.caption
            color: control.claimed ? Theme.statusColors(StatusRole.Warn, Theme.palette).solid : Theme.palette.textTertiary
            maximumLineCount: 1
            Accessible.ignored: true
        }
        SymbolIcon {
            visible: control.isCurrent
            name: "checkmark"
            size: 10
            font.weight: Font.DemiBold
            color: Theme.palette.accent.base
        }
    }
    background: Rectangle {
        color: control.hovered ? Theme.palette.rowHover : "transparent"
        FocusRing {
            anchors.fill: parent
            visible: control.visualFocus
        }
    }
}
