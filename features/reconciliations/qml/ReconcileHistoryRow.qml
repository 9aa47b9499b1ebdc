import QtQuick
import Pindrel.Design
import Pindrel.Reconciliations

// One run of the history: its name and start, counts, what it removed, its pill, and stop or delete.
DataTableRow {
    id: row
    required property string runID
    required property string name
    required property string startLine
    required property string tables
    required property string inserted
    required property string updated
    required property string removed
    required property bool removedTertiary
    required property bool removedDanger
    required property string removedHelp
    required property string statusTitle
    required property int statusRole
    required property bool canStop
    property var widths: []
    property real actionWidth: 22
    signal open()
    signal stop()
    signal remove()

    height: Theme.metrics.rowHeight + Theme.metrics.space5
    isSelected: false
    isStriped: false
    onActivated: row.open()

    Column {
        width: row.widths[0] ?? 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        property string accessibleText: row.name + ", " + row.startLine
        TableCellText { width: parent.width; height: implicitHeight; text: row.name; kind: ColumnKind.Identifier }
        PlainText {
            width: parent.width
            text: row.startLine
            elide: Text.ElideRight
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
    }
    TableCellText { width: row.widths[1] ?? 0; anchors.verticalCenter: parent.verticalCenter; text: row.tables }
    TableCellText {
        width: row.widths[2] ?? 0; anchors.verticalCenter: parent.verticalCenter
        text: row.inserted; kind: ColumnKind.Identifier
    }
    TableCellText {
        width: row.widths[3] ?? 0; anchors.verticalCenter: parent.verticalCenter
        text: row.updated; kind: ColumnKind.Identifier
    }
    TableCellText {
        id: removedCell
        objectName: "removed"
        width: row.widths[4] ?? 0
        anchors.verticalCenter: parent.verticalCenter
        text: row.removed
        kind: ColumnKind.Identifier
        emphasis: row.removedTertiary ? CellEmphasis.Tertiary : CellEmphasis.Primary
        tint: row.removedDanger ? Theme.palette.danger.solid : undefined
        HoverHelp { anchors.fill: parent; help: row.removedHelp }
    }
    Item {
        width: row.widths[5] ?? 0
        height: row.height
        property string accessibleText: row.statusTitle
        StatusPill {
            objectName: "statusPill"
            anchors.verticalCenter: parent.verticalCenter
            title: row.statusTitle
            role: row.statusRole
            showsDot: true
        }
    }
    // The row's action sits at its trailing end.
    Item {
        width: Math.max(0, row.width - 9 * Theme.metrics.space5 - row.actionWidth
                        - row.widths.reduce((sum, w) => sum + w, 0))
        height: 1
    }
    IconButton {
        objectName: row.canStop ? "stopButton" : "deleteButton"
        anchors.verticalCenter: parent.verticalCenter
        width: row.actionWidth
        systemImage: row.canStop ? "stop.circle" : "trash"
        help: row.canStop ? ReconciliationsWords.stopRun : ReconciliationsWords.deleteRun
        onClicked: row.canStop ? row.stop() : row.remove()
    }
}
