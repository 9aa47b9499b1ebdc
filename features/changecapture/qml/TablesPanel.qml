pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture

// The stream's per-table activity: one row per table in the engine's order, or the empty note.
ColumnLayout {
    id: root
    required property KeyedRows rows
    readonly property var columns: [
        TableKit.column({ title: ChangeCaptureWords.tableColumn, width: 240, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.insertedColumn, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.updatedColumn, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.deletedColumn, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.rangesFetchedColumn, width: 150, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.lastColumn, kind: ColumnKind.Text })
    ]
    spacing: 0
    Accessible.role: Accessible.Table
    Accessible.name: ChangeCaptureWords.tablesTitle

    DataTableHeader {
        id: header
        Layout.fillWidth: true
        columns: root.columns
    }
    PlainText {
        Layout.fillWidth: true
        Layout.topMargin: Theme.metrics.space7
        Layout.bottomMargin: Theme.metrics.space7
        visible: root.rows.count === 0
        horizontalAlignment: Text.AlignHCenter
        text: ChangeCaptureWords.noTableChanged
        font: Theme.type.body
        color: Theme.palette.textSecondary
    }
    ListView {
        id: list
        Layout.fillWidth: true
        // Fourteen rows at most show at once; a stream of more tables scrolls them, and only the rows in view
        // are built.
        Layout.preferredHeight: Math.min(count, 14) * Theme.metrics.rowHeight
        visible: count > 0
        interactive: count > 14
        clip: true
        reuseItems: true
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        model: root.rows
        ScrollBar.vertical: ScrollBar { visible: list.interactive }
        delegate: DataTableRow {
            id: row
            required property string table
            required property string inserted
            required property string updated
            required property string deleted
            required property string fetched
            required property string last
            width: list.width
            isStriped: false
            TableCellText { width: header.columnWidths[0]; text: row.table; kind: ColumnKind.Identifier }
            TableCellText { width: header.columnWidths[1]; text: row.inserted }
            TableCellText { width: header.columnWidths[2]; text: row.updated }
            TableCellText { width: header.columnWidths[3]; text: row.deleted }
            TableCellText { width: header.columnWidths[4]; text: row.fetched }
            TableCellText { width: header.columnWidths[5]; text: row.last }
        }
    }
}
