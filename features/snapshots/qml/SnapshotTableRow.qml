import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One table of the watched copy: name, rows, how it was cleared, state, time, rate and progress, and the
// table's error after them when it has one.
DataTableRow {
    id: root
    required property string table
    required property string rowsCopied
    required property string cleared
    required property string stateTitle
    required property int stateRole
    required property string time
    required property string rate
    required property bool hasBar
    required property real fraction
    required property string progressLabel
    required property string error
    required property var columnWidths

    TableCellText { width: root.columnWidths[0]; text: root.table; kind: ColumnKind.Identifier }
    TableCellText { width: root.columnWidths[1]; text: root.rowsCopied; kind: ColumnKind.Identifier }
    TableCellText { width: root.columnWidths[2]; text: root.cleared }
    Item {
        width: root.columnWidths[3]
        height: parent ? parent.height : Theme.metrics.rowHeight
        StatusPill {
            anchors.verticalCenter: parent.verticalCenter
            title: root.stateTitle
            role: root.stateRole
        }
    }
    TableCellText { width: root.columnWidths[4]; text: root.time }
    TableCellText { width: root.columnWidths[5]; text: root.rate; kind: ColumnKind.Identifier }
    Item {
        width: Math.max(140, root.columnWidths[6] - (root.error !== "" ? errorText.width + Theme.metrics.space5 : 0))
        height: parent ? parent.height : Theme.metrics.rowHeight
        // The bar is made only for the tables being copied, a few of a long run's.
        Loader {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            active: root.hasBar
            visible: active
            source: "SnapshotTableBar.qml"
            onLoaded: (item as SnapshotTableBar).row = root
        }
        PlainText {
            visible: !root.hasBar
            anchors.verticalCenter: parent.verticalCenter
            text: root.progressLabel
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
    }
    PlainText {
        id: errorText
        visible: root.error !== ""
        width: Math.min(320, implicitWidth)
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        text: root.error
        font: Theme.type.caption
        color: Theme.palette.warn.onSoft
    }
}
