import QtQuick
import Pindrel.Design

// One fact of the editor's panels: the label at the leading edge, the value (with its symbol) at the
// trailing edge, on one line, and a hairline above every row but the first.
Item {
    id: root
    property string label
    property string value
    property string systemImage: ""
    property bool monospaced: false
    property bool divided: false

    implicitWidth: labelText.implicitWidth + valueRow.implicitWidth + Theme.metrics.space5
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 2 * Theme.metrics.space3

    Rectangle {
        visible: root.divided
        width: parent.width
        height: 1
        color: Theme.palette.hairline
    }
    PlainText {
        id: labelText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Theme.type.body
        color: Theme.palette.textSecondary
    }
    Row {
        id: valueRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.systemImage !== ""
            name: root.systemImage
            size: 10
            color: Theme.palette.textTertiary
        }
        PlainText {
            id: valueText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - labelText.implicitWidth - Theme.metrics.space5
                            - (root.systemImage !== "" ? 10 + Theme.metrics.space4 : 0))
            elide: Text.ElideMiddle
            text: root.value
            font: root.monospaced ? Theme.type.mono : Theme.type.bodyStrong
            color: Theme.palette.textPrimary
        }
    }
}
