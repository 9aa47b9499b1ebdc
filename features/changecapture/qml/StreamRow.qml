import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture

// One stream of the streams table, with its last error under it while it is not following.
ColumnLayout {
    id: root
    required property var columnWidths
    required property string planID
    required property string plan
    required property string stateTitle
    required property int stateRole
    required property string position
    required property string cycles
    required property string rowsApplied
    required property string deletes
    required property int deletesRole
    required property string action
    required property string errorLine
    signal open()
    signal stop()
    signal start()
    spacing: 0

    DataTableRow {
        id: row
        Layout.fillWidth: true
        isStriped: false
        onActivated: root.open()
        TableCellText {
            width: root.columnWidths[0]
            text: root.plan
            kind: ColumnKind.Identifier
        }
        Item {
            width: root.columnWidths[1]
            height: row.height
            property string accessibleText: root.stateTitle
            StatusPill {
                anchors.verticalCenter: parent.verticalCenter
                title: root.stateTitle
                role: root.stateRole
            }
        }
        TableCellText {
            width: root.columnWidths[2]
            text: root.position
            kind: ColumnKind.Identifier
        }
        TableCellText {
            width: root.columnWidths[3]
            text: root.cycles
            kind: ColumnKind.Text
        }
        TableCellText {
            width: root.columnWidths[4]
            text: root.rowsApplied
            kind: ColumnKind.Identifier
        }
        Item {
            width: root.columnWidths[5]
            height: row.height
            property string accessibleText: ChangeCaptureWords.deletesCell(root.deletes)
            StatusPill {
                anchors.verticalCenter: parent.verticalCenter
                title: root.deletes
                role: root.deletesRole
                showsDot: false
            }
        }
        Item {
            width: root.columnWidths[6]
            height: row.height
            SecondaryButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.action !== ""
                text: root.action
                Accessible.name: ChangeCaptureWords.actionName(root.action, root.plan)
                onClicked: root.action === ChangeCaptureWords.stop ? root.stop() : root.start()
            }
        }
    }
    PlainText {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space5
        Layout.rightMargin: Theme.metrics.space5
        Layout.bottomMargin: Theme.metrics.space4
        visible: root.errorLine !== ""
        text: root.errorLine
        font: Theme.type.caption
        color: Theme.statusColors(StatusRole.Danger, Theme.palette).onSoft
        wrapMode: Text.Wrap
    }
}
