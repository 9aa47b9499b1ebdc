pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Comparisons

// The candidate tables with their counts; a click ticks or unticks one.
ColumnLayout {
    id: root
    required property ReconcileSheetModel sheet
    readonly property var columns: [
        TableKit.column({ title: "", width: 30, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconcileSheetWords.columnTable, width: 240, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconcileSheetWords.columnInsert, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconcileSheetWords.columnUpdate, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconcileSheetWords.columnDelete, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    spacing: 0

    DataTableHeader {
        Layout.fillWidth: true
        columns: root.columns
        leadingInset: 0
    }
    ListView {
        id: list
        Layout.fillWidth: true
        // Fourteen rows at most show at once; more candidates scroll, and only the rows in view are built.
        Layout.preferredHeight: Math.min(count, 14) * Theme.metrics.rowHeight
        interactive: count > 14
        clip: true
        reuseItems: true
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        model: root.sheet.candidates
        ScrollBar.vertical: ScrollBar { visible: list.interactive }
        delegate: DataTableRow {
            id: row
            required property var modelData
            readonly property var widths: TableKit.widths(root.columns, row.width, 0, Theme.metrics)
            width: list.width
            isSelected: modelData.ticked
            isStriped: false
            Accessible.role: Accessible.CheckBox
            Accessible.name: modelData.table
            Accessible.checkable: true
            Accessible.checked: modelData.ticked
            onActivated: root.sheet.toggle(row.modelData.table)
            Item {
                width: row.widths[0]
                height: row.height
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.modelData.ticked ? "checkmark.square.fill" : "square"
                    color: row.modelData.ticked ? Theme.palette.accent.base : Theme.palette.textTertiary
                }
            }
            TableCellText { width: row.widths[1]; text: row.modelData.table; kind: ColumnKind.Identifier }
            TableCellText { width: row.widths[2]; text: row.modelData.insert; kind: ColumnKind.Identifier }
            TableCellText { width: row.widths[3]; text: row.modelData.update; kind: ColumnKind.Identifier }
            TableCellText { width: row.widths[4]; text: row.modelData.remove; kind: ColumnKind.Identifier }
        }
    }
}
