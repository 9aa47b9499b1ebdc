import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections

// The connections table: the search and count toolbar, the header and one row per listed connection.
ColumnLayout {
    id: root
    required property ConnectionsModel model
    readonly property var columns: [
        TableKit.column({ title: "NAME", width: 190, kind: ColumnKind.Text }),
        TableKit.column({ title: "ROLE", width: 72, kind: ColumnKind.Text }),
        TableKit.column({ title: "ENGINE", width: 96, kind: ColumnKind.Text }),
        TableKit.column({ title: "ADDRESS", width: 200, kind: ColumnKind.Text }),
        TableKit.column({ title: "HEALTH", width: 190, kind: ColumnKind.Text }),
        TableKit.column({ title: "", width: 96, kind: ColumnKind.Text })
    ]
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.metrics.space5
        spacing: Theme.metrics.space5
        SearchField {
            Layout.fillWidth: true
            Layout.maximumWidth: 280
            prompt: "Search connections\u2026"
            accessibleName: "Search connections"
            text: root.model.search
            onTextEdited: root.model.search = text
        }
        Item { Layout.fillWidth: true }
        CountPill {
            count: root.model.count
            label: root.model.countLabel
            role: StatusRole.Accent
            systemImage: "cylinder.split.1x2"
        }
        CountPill {
            count: root.model.unreachableCount
            label: "Unreachable"
            role: StatusRole.Danger
            systemImage: "exclamationmark.triangle.fill"
        }
    }

    DataTableHeader {
        id: header
        Layout.fillWidth: true
        columns: root.columns
        leadingInset: 0
    }

    Repeater {
        model: root.model.rows
        delegate: DataTableRow {
            id: row
            required property var modelData
            readonly property var widths: TableKit.widths(root.columns, width, 0, Theme.metrics)
            Layout.fillWidth: true
            implicitHeight: 40
            height: 40
            isSelected: false
            isStriped: false

            Item {
                width: row.widths[0]
                height: row.height
                property string accessibleText: row.modelData.name
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    TableCellText {
                        width: parent.width
                        height: 18
                        text: row.modelData.name
                        kind: ColumnKind.Text
                        emphasis: CellEmphasis.Primary
                    }
                    PlainText {
                        visible: row.modelData.mismatch !== ""
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: row.modelData.mismatch
                        font: Theme.type.monoSmall
                        color: Theme.statusColors(StatusRole.Warn, Theme.palette).onSoft
                    }
                }
            }
            TableCellText {
                width: row.widths[1]
                text: row.modelData.role
                emphasis: CellEmphasis.Secondary
            }
            TableCellText {
                width: row.widths[2]
                text: row.modelData.engine
                emphasis: CellEmphasis.Secondary
            }
            TableCellText {
                width: row.widths[3]
                text: row.modelData.address
                kind: ColumnKind.Identifier
                emphasis: CellEmphasis.Secondary
            }
            HealthCell {
                width: row.widths[4]
                height: row.height
                row: row.modelData
            }
            Item {
                width: row.widths[5]
                height: row.height
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    IconButton {
                        systemImage: "pencil"
                        help: "Edit this connection"
                        onClicked: root.model.openEdit(row.modelData.id)
                    }
                    IconButton {
                        systemImage: "arrow.clockwise"
                        help: "Check this server now"
                        onClicked: root.model.validate(row.modelData.id)
                    }
                    IconButton {
                        systemImage: "trash"
                        help: "Delete this connection"
                        onClicked: root.model.delete_(row.modelData.id)
                    }
                }
            }
        }
    }
}
