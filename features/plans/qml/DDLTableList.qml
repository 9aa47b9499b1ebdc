pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// The compared tables with their status; a click shows a table's definitions.
Panel {
    id: root
    required property DDLModel model
    readonly property var columns: [
        TableKit.column({ title: DDLWords.tableColumn, width: 180, kind: ColumnKind.Text }),
        TableKit.column({ title: DDLWords.statusColumn, width: 110, kind: ColumnKind.Text }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    padded: false
    fillsHeight: true

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 0
        SearchField {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            prompt: DDLWords.searchPrompt
            accessibleName: DDLWords.searchTables
            text: root.model.search
            onTextEdited: root.model.search = text
        }
        DataTableHeader {
            id: header
            Layout.fillWidth: true
            columns: root.columns
        }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.preferredHeight: root.height - header.height - header.y
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.rows
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.Table
            Accessible.name: DDLWords.tables
            delegate: DataTableRow {
                id: tableRow
                required property var modelData
                width: list.width
                isSelected: tableRow.modelData.selected
                onActivated: root.model.selectedTable = tableRow.modelData.table
                TableCellText {
                    width: header.columnWidths[0]
                    text: tableRow.modelData.table
                    kind: ColumnKind.Identifier
                }
                StatusPill {
                    anchors.verticalCenter: parent.verticalCenter
                    title: tableRow.modelData.pill
                    role: tableRow.modelData.role
                    property string accessibleText: title
                }
            }
        }
    }
}
