pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Reconciliations

// The outcome of every table of a run, in the order the engine sent them.
Panel {
    id: root
    required property WatchedRun run
    readonly property var titles: run.columnTitles
    readonly property real statusMinimum: 130
    // The TABLE column gives up width first when the window is narrow; the others keep their own.
    readonly property real tableWidth: Math.max(120, Math.min(260, width - 2 * Theme.metrics.space5
        - 6 * Theme.metrics.space5 - 3 * 110 - 2 * 90 - statusMinimum))
    readonly property var columns: [
        TableKit.column({ title: titles[0], width: tableWidth, kind: ColumnKind.Text }),
        TableKit.column({ title: titles[1], width: 110, kind: ColumnKind.Text }),
        TableKit.column({ title: titles[2], width: 110, kind: ColumnKind.Text }),
        TableKit.column({ title: titles[3], width: 110, kind: ColumnKind.Text }),
        TableKit.column({ title: titles[4], width: 90, kind: ColumnKind.Text }),
        TableKit.column({ title: titles[5], width: 90, kind: ColumnKind.Text }),
        TableKit.column({ title: titles[6], kind: ColumnKind.Text })
    ]

    level: SurfaceLevel.Panel
    padded: false

    // Sized from the panel, not from its rows: a positioner leaves items without a width where they are.
    Column {
        id: table
        Layout.fillWidth: true
        Layout.preferredWidth: root.width
        width: root.width
        spacing: 0
        Accessible.role: Accessible.Table
        Accessible.name: ReconciliationsWords.tablesTable

        DataTableHeader {
            id: header
            width: table.width
            columns: root.columns
            leadingInset: 0
        }
        PlainText {
            objectName: "noTables"
            width: table.width
            visible: root.run.tables.count === 0
            topPadding: Theme.metrics.space8
            bottomPadding: Theme.metrics.space8
            horizontalAlignment: Text.AlignHCenter
            text: root.run.noTablesText
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        ListView {
            id: rows
            width: table.width
            // Fourteen rows at most show at once; a longer run scrolls its tables, and only the rows in view
            // are built.
            height: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
            visible: count > 0
            interactive: contentHeight > height
            clip: true
            reuseItems: true
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            model: root.run.tables
            ScrollBar.vertical: ScrollBar { visible: rows.interactive }
            delegate: DataTableRow {
                id: row
                required property string sourceTable
                required property string targetLine
                required property string inserted
                required property string updated
                required property string deletes
                required property bool deletesDanger
                required property string passes
                required property bool passesPrimary
                required property string passesHelp
                required property string time
                required property string statusTitle
                required property int statusRole
                required property string error
                readonly property var widths: header.columnWidths

                width: rows.width
                height: targetLine !== "" ? Theme.metrics.rowHeight + Theme.metrics.space5 : Theme.metrics.rowHeight
                isSelected: false
                isStriped: false

                Column {
                    width: row.widths[0] ?? 0
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    property string accessibleText: row.targetLine !== "" ? row.sourceTable + " " + row.targetLine : row.sourceTable
                    TableCellText { width: parent.width; height: implicitHeight; text: row.sourceTable; kind: ColumnKind.Identifier }
                    PlainText {
                        width: parent.width
                        visible: row.targetLine !== ""
                        text: row.targetLine
                        elide: Text.ElideRight
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                }
                TableCellText {
                    width: row.widths[1] ?? 0; anchors.verticalCenter: parent.verticalCenter
                    text: row.inserted; kind: ColumnKind.Identifier
                }
                TableCellText {
                    width: row.widths[2] ?? 0; anchors.verticalCenter: parent.verticalCenter
                    text: row.updated; kind: ColumnKind.Identifier
                }
                TableCellText {
                    width: row.widths[3] ?? 0; anchors.verticalCenter: parent.verticalCenter
                    text: row.deletes; kind: ColumnKind.Identifier
                    tint: Theme.palette.danger.solid; tinted: row.deletesDanger
                }
                TableCellText {
                    objectName: "passes"
                    width: row.widths[4] ?? 0; anchors.verticalCenter: parent.verticalCenter
                    text: row.passes; kind: ColumnKind.Identifier
                    emphasis: row.passesPrimary ? CellEmphasis.Primary : CellEmphasis.Secondary
                    HoverHelp { anchors.fill: parent; help: row.passesHelp }
                }
                TableCellText {
                    width: row.widths[5] ?? 0; anchors.verticalCenter: parent.verticalCenter
                    text: row.time
                }
                Row {
                    height: row.height
                    spacing: Theme.metrics.space3
                    property string accessibleText: row.error !== "" ? row.statusTitle + ", " + row.error : row.statusTitle
                    StatusPill {
                        anchors.verticalCenter: parent.verticalCenter
                        title: row.statusTitle
                        role: row.statusRole
                        showsDot: true
                    }
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.error !== ""
                        name: "info.circle"
                        size: 11
                        color: Theme.palette.textTertiary
                        HoverHelp { anchors.fill: parent; help: row.error }
                    }
                }
            }
        }
    }
}
