import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// One database name in the database picker's list, checked when it is the chosen one.
T.AbstractButton {
    id: control
    property string name
    property bool isCurrent: false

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
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: isCurrent

    contentItem: RowLayout {
        spacing: Theme.metrics.space4
        Text {
            Layout.fillWidth: true
            text: control.name
            textFormat: Text.PlainText
            font: Theme.type.mono
            color: Theme.palette.textPrimary
            elide: Text.ElideMiddle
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
