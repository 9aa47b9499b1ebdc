import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// One project in the switcher's list: a check mark on the active one (the others keep its room), the
// name and the counts.
T.AbstractButton {
    id: row
    property string title
    property string detail
    property bool active: false

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.metrics.space5
    rightPadding: Theme.metrics.space5
    topPadding: Theme.metrics.space3
    bottomPadding: Theme.metrics.space3
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: detail
    readonly property bool accessibleChecked: active
    Accessible.checkable: true
    Accessible.checked: active

    contentItem: RowLayout {
        spacing: Theme.metrics.space4
        SymbolIcon {
            Layout.preferredWidth: 12
            name: "checkmark"
            size: 10
            font.weight: Font.DemiBold
            color: Theme.palette.accent.base
            opacity: row.active ? 1 : 0
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font: Theme.type.body
                color: Theme.palette.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: row.detail
                textFormat: Text.PlainText
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                Accessible.ignored: true
            }
        }
    }
    background: Rectangle {
        color: row.hovered ? Theme.palette.rowHover : "transparent"
        FocusRing {
            anchors.fill: parent
            visible: row.visualFocus
        }
    }
}
