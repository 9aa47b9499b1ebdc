import QtQuick
import Pindrel.Design
import Pindrel.Reconciliations

// One run of the history: its name and start, counts, what it removed, its pill, and stop or delete.
// The cells sit where the history's columns fall and take their fonts and colours from it, so a row makes
// one item per text and works out nothing that every row shares.
RowChrome {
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
    /// Where the cells fall and how they look: the same for every row of the history.
    required property ReconcileHistoryLook look
    signal open()
    signal stop()
    signal remove()

    height: look.rowHeight
    implicitHeight: look.rowHeight
    onActivated: row.open()

    Accessible.role: Accessible.Row
    Accessible.name: TableKit.accessibilityActive
                     ? TableKit.rowAccessibleName([row.name + ", " + row.startLine, row.tables, row.inserted,
                                                   row.updated, row.removed, row.statusTitle])
                     : ""
    Accessible.selected: false
    Accessible.selectable: true

    // The name over its start, the pair centred in the row.
    Column {
        x: row.look.cellX[0]
        anchors.verticalCenter: parent.verticalCenter
        width: row.look.widths[0]
        spacing: 1
        Text {
            width: parent.width
            height: implicitHeight
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font: row.look.identifierFont
            color: row.look.primaryColor
            text: TableKit.elideMiddle(row.name, font, width)
        }
        PlainText {
            width: parent.width
            text: row.startLine
            elide: Text.ElideRight
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
    }
    Text {
        x: row.look.cellX[1]
        width: row.look.widths[1]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.textFont
        color: row.look.primaryColor
        text: TableKit.elideMiddle(row.tables, font, width)
    }
    Text {
        x: row.look.cellX[2]
        width: row.look.widths[2]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.identifierFont
        color: row.look.primaryColor
        text: TableKit.elideMiddle(row.inserted, font, width)
    }
    Text {
        x: row.look.cellX[3]
        width: row.look.widths[3]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.identifierFont
        color: row.look.primaryColor
        text: TableKit.elideMiddle(row.updated, font, width)
    }
    Text {
        objectName: "removed"
        x: row.look.cellX[4]
        width: row.look.widths[4]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.identifierFont
        color: row.removedDanger ? row.look.dangerColor
                                 : row.removedTertiary ? row.look.tertiaryColor : row.look.primaryColor
        text: TableKit.elideMiddle(row.removed, font, width)
        HoverHelp { anchors.fill: parent; help: row.removedHelp }
    }
    StatusPill {
        objectName: "statusPill"
        x: row.look.cellX[5]
        anchors.verticalCenter: parent.verticalCenter
        title: row.statusTitle
        role: row.statusRole
        showsDot: true
    }
    // The row's action sits at its trailing end.
    IconButton {
        objectName: row.canStop ? "stopButton" : "deleteButton"
        x: Math.max(row.look.actionX, row.width - Theme.metrics.space5 - width)
        anchors.verticalCenter: parent.verticalCenter
        width: row.look.actionWidth
        systemImage: row.canStop ? "stop.circle" : "trash"
        help: row.canStop ? ReconciliationsWords.stopRun : ReconciliationsWords.deleteRun
        onClicked: row.canStop ? row.stop() : row.remove()
    }
}
