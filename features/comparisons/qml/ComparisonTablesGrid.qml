pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Comparisons

// The per-table grid of a run: counts, differences, time and status; a table with differences opens the
// row review.
Panel {
    id: root
    required property CompareModel model
    property string reviewing: ""
    signal review(string table)
    // The columns of names and figures narrow first so that the status and the review button stay in sight;
    // narrower still, the grid scrolls.
    readonly property var columns: [
        TableKit.column({ title: ComparisonsWords.columnTable, width: 260, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnSourceRows, width: 120, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnTargetRows, width: 120, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnMissing, width: 100, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnDifferent, width: 100, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnExtra, width: 100, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnTime, width: 90, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnStatus, least: 150, kind: ColumnKind.Text })
    ]
    padded: false

    /// The colour of a difference count whose style is 2.
    readonly property color differenceTint: Theme.statusColors(StatusRole.Warn, Theme.palette).solid

    Flickable {
        id: sideways
        readonly property real tableWidth: Math.max(width, TableKit.narrowest(root.columns, 0, Theme.metrics))
        Layout.fillWidth: true
        Layout.preferredHeight: grid.implicitHeight
        contentWidth: tableWidth
        contentHeight: grid.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {}
    ColumnLayout {
        id: grid
        width: sideways.tableWidth
        spacing: 0
        DataTableHeader {
            Layout.fillWidth: true
            columns: root.columns
            leadingInset: 0
            topRadius: Theme.metrics.radiusLarge
        }
        PlainText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            visible: root.model.runTables.count === 0
            horizontalAlignment: Text.AlignHCenter
            text: root.model.tablesEmptyText
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        ListView {
            id: rows
            Layout.fillWidth: true
            // Fourteen rows at most show at once; a longer run scrolls its tables, and only the rows in view
            // (and the next, for the keyboard) are built.
            Layout.preferredHeight: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
            visible: count > 0
            interactive: contentHeight > height
            clip: true
            reuseItems: true
            cacheBuffer: Theme.metrics.rowHeight
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.runTables
            ScrollBar.vertical: ScrollBar { visible: rows.interactive }
            RevealFocus { list: rows }
            delegate: DataTableRow {
                id: row
                required property string sourceTable
                required property string targetLine
                required property string sourceRows
                required property string targetRows
                required property string missing
                required property string differing
                required property string extra
                required property int missingStyle
                required property int differingStyle
                required property int extraStyle
                required property string time
                required property string pillTitle
                required property int pillRole
                required property string error
                required property bool reviewable
                readonly property var widths: TableKit.widths(root.columns, width, 0, Theme.metrics)
                width: rows.width
                implicitHeight: Theme.metrics.rowHeight + (row.targetLine === "" ? 0 : Theme.metrics.space5)
                height: implicitHeight
                isSelected: root.reviewing === row.sourceTable
                isStriped: false
                onActivated: if (row.reviewable) root.review(row.sourceTable)

                Item {
                    width: row.widths[0]
                    height: row.height
                    property string accessibleText: row.sourceTable
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        spacing: 1
                        TableCellText {
                            width: parent.width
                            height: 18
                            text: row.sourceTable
                            kind: ColumnKind.Identifier
                        }
                        PlainText {
                            visible: row.targetLine !== ""
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.targetLine
                            font: Theme.type.caption
                            color: Theme.palette.textTertiary
                        }
                    }
                }
                TableCellText { width: row.widths[1]; text: row.sourceRows; kind: ColumnKind.Identifier }
                TableCellText { width: row.widths[2]; text: row.targetRows; kind: ColumnKind.Identifier }
                TableCellText {
                    width: row.widths[3]; text: row.missing; kind: ColumnKind.Identifier
                    emphasis: row.missingStyle === 1 ? CellEmphasis.Secondary : CellEmphasis.Primary
                    tint: root.differenceTint; tinted: row.missingStyle === 2
                }
                TableCellText {
                    width: row.widths[4]; text: row.differing; kind: ColumnKind.Identifier
                    emphasis: row.differingStyle === 1 ? CellEmphasis.Secondary : CellEmphasis.Primary
                    tint: root.differenceTint; tinted: row.differingStyle === 2
                }
                TableCellText {
                    width: row.widths[5]; text: row.extra; kind: ColumnKind.Identifier
                    emphasis: row.extraStyle === 1 ? CellEmphasis.Secondary : CellEmphasis.Primary
                    tint: root.differenceTint; tinted: row.extraStyle === 2
                }
                TableCellText { width: row.widths[6]; text: row.time }
                Item {
                    width: row.widths[7]
                    height: row.height
                    property string accessibleText: row.pillTitle
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.metrics.space3
                        StatusPill {
                            anchors.verticalCenter: parent.verticalCenter
                            title: row.pillTitle
                            role: row.pillRole
                        }
                        SymbolIcon {
                            visible: row.error !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            name: "info.circle"
                            size: 11
                            color: Theme.palette.textTertiary
                            HoverHandler { id: errorHover }
                            ToolTip.visible: errorHover.hovered
                            ToolTip.text: row.error
                        }
                    }
                    IconButton {
                        visible: row.reviewable
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        systemImage: "list.bullet.rectangle"
                        help: ComparisonsWords.reviewHelp
                        onClicked: root.review(row.sourceTable)
                    }
                }
            }
        }
    }
    }
}
