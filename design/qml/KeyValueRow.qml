import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One read-only fact: the label at the leading edge, the value (selectable) at the trailing edge.
Item {
    id: root
    property string label
    property string value
    property string systemImage: ""
    property bool monospaced: false
    /// Unset (undefined) draws the value in the primary text colour.
    property var valueColor: undefined

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space4
    Layout.fillWidth: true

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space4

        PlainText {
            id: labelText
            text: root.label
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
            Layout.maximumWidth: Math.max(0, root.width / 2 - Theme.metrics.space5)
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.metrics.space5
        }
        SymbolIcon {
            visible: root.systemImage !== ""
            name: root.systemImage
            size: 10
            color: Theme.palette.textTertiary
        }
        TextEdit {
            id: valueText
            text: root.value
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            font: root.monospaced ? Theme.type.mono : Theme.type.bodyStrong
            color: root.valueColor !== undefined ? root.valueColor : Theme.palette.textPrimary
            selectionColor: Theme.palette.accentSoft
            selectedTextColor: Theme.palette.textPrimary
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignRight
            Layout.maximumWidth: Math.max(0, root.width - labelText.width - Theme.metrics.space5
                                          - 2 * Theme.metrics.space4)
            Accessible.role: Accessible.StaticText
            Accessible.name: root.value
        }
    }
}
