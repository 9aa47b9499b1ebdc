pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Mapping

// The mapping editor's table grid: every table pair with its target, counts, filter mark and status; the
// search, the pair filter and the bulk selection above; the pair a click chooses is the one the column grid
// shows. Everything it shows and changes is the mapping model's.
Panel {
    id: root
    /// The editor's MappingModel.
    required property MappingModel mapping
    /// The schema tools placed before "Reset all".
    property alias tools: toolsHolder.data
    readonly property alias rows: pairRows
    readonly property alias confirmingReset: confirm.visible

    level: SurfaceLevel.Panel
    padded: false
    density: PanelDensity.Comfortable

    TablePairRows {
        id: pairRows
        mapping: root.mapping
    }

    /// The columns' own widths (the last one is the re-read button's); the table is never drawn narrower
    /// than they need and scrolls sideways in a narrower grid.
    readonly property var columnWidths: [18, 26, 150, 190, 40, 62, 40, 84, 22]
    readonly property real tableWidth: columnWidths.reduce((sum, w) => sum + w, 0)
                                       + Theme.metrics.space5 * (columnWidths.length + 1)
    /// The grid's width with every column at its own width.
    readonly property real naturalWidth: tableWidth
    /// What a wider grid has to spare goes to the two table names.
    readonly property real spare: Math.max(0, sideways.width - tableWidth)
    readonly property var columns: [
        TableKit.column({ title: "", width: columnWidths[0], kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.numberTitle, width: columnWidths[1], kind: ColumnKind.Numeric }),
        TableKit.column({ title: MappingWords.sourceTableTitle, width: columnWidths[2] + spare / 2, kind: ColumnKind.Identifier }),
        TableKit.column({ title: MappingWords.targetTableTitle, width: columnWidths[3] + spare / 2, kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.colsTitle, width: columnWidths[4], kind: ColumnKind.Numeric }),
        TableKit.column({ title: MappingWords.rowsTitle, width: columnWidths[5], kind: ColumnKind.Numeric }),
        TableKit.column({ title: MappingWords.filterTitle, width: columnWidths[6], kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.statusTitle, width: columnWidths[7], kind: ColumnKind.Control }),
        TableKit.column({ title: "", width: columnWidths[8], kind: ColumnKind.Control })
    ]

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        // Title, counts and tools on one line when they fit, else the tools on a second line.
        Item {
            id: header
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            readonly property bool oneLine: width >= titleRow.implicitWidth + toolsRow.naturalWidth + Theme.metrics.space5
            implicitHeight: oneLine ? Math.max(titleRow.implicitHeight, toolsRow.implicitHeight)
                                    : titleRow.implicitHeight + Theme.metrics.space4 + toolsRow.implicitHeight

            RowLayout {
                id: titleRow
                y: header.oneLine ? (header.height - height) / 2 : 0
                spacing: Theme.metrics.space5
                PlainText {
                    text: MappingWords.tableMappings
                    font: Theme.type.heading
                    color: Theme.palette.textPrimary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                PlainText {
                    text: pairRows.countText
                    font: Theme.type.caption
                    color: Theme.palette.textTertiary
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                CountPill {
                    visible: pairRows.hasSummary
                    count: pairRows.selectedCount
                    label: MappingWords.selectedLabel
                    role: StatusRole.Ok
                    systemImage: "checkmark.circle.fill"
                }
                CountPill {
                    visible: pairRows.hasSummary
                    count: pairRows.warningCount
                    label: MappingWords.warningsLabel
                    role: StatusRole.Warn
                    systemImage: "exclamationmark.triangle.fill"
                }
                CountPill {
                    visible: pairRows.hasSummary
                    count: pairRows.errorCount
                    label: MappingWords.errorsLabel
                    role: StatusRole.Danger
                    systemImage: "xmark.octagon.fill"
                }
            }
            // Right-aligned; on a narrow grid "Reset all" wraps under the other tools.
            Flow {
                id: toolsRow
                readonly property real naturalWidth: toolsHolder.implicitWidth + spacing + resetAll.implicitWidth
                width: Math.min(Math.ceil(naturalWidth), header.width)
                x: header.width - width
                y: header.oneLine ? (header.height - height) / 2 : titleRow.implicitHeight + Theme.metrics.space4
                spacing: Theme.metrics.space5
                Row {
                    id: toolsHolder
                    spacing: Theme.metrics.space4
                }
                SecondaryButton {
                    id: resetAll
                    text: MappingWords.resetAll
                    systemImage: "arrow.counterclockwise"
                    role: StatusRole.Neutral
                    enabled: !pairRows.busy
                    // The button's look ignores hover; its tool tip needs it.
                    hoverEnabled: true
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: MappingWords.resetAllHelp
                    onClicked: confirm.open()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space5
            Layout.rightMargin: Theme.metrics.space5
            Layout.bottomMargin: Theme.metrics.space5
            spacing: Theme.metrics.space5
            SearchField {
                Layout.fillWidth: true
                prompt: MappingWords.searchTablesPrompt
                accessibleName: MappingWords.searchTables
                text: pairRows.search
                onTextChanged: if (text !== pairRows.search) pairRows.search = text
            }
            PairFilterPicker {
                Layout.preferredWidth: 130
                titles: pairRows.filterTitles
                currentIndex: pairRows.filterIndex
                onActivated: (index) => pairRows.filterIndex = index
            }
            BulkSelectionMenu {
                Layout.preferredWidth: 30
                onSelectAll: (selected) => pairRows.selectAll(selected)
            }
        }

        // The header and rows scroll sideways together when the grid is narrower than the table.
        Flickable {
            id: sideways
            Layout.fillWidth: true
            Layout.preferredHeight: table.height + (sidewaysBar.visible ? sidewaysBar.height : 0)
            contentWidth: table.width
            contentHeight: table.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            ScrollBar.horizontal: ScrollBar {
                id: sidewaysBar
                policy: sideways.contentWidth > sideways.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            Column {
                id: table
                width: Math.max(sideways.width, root.tableWidth)

                DataTableHeader {
                    id: columnHeader
                    width: parent.width
                    columns: root.columns
                    leadingInset: 0
                }

                ListView {
                    id: list
                    width: parent.width
                    height: Math.max(260, Math.min(460, contentHeight))
                    // Rows that all show leave the wheel to the page.
                    interactive: contentHeight > height
                    clip: true
                    reuseItems: true
                    // Rows hold controls: one more row is built, so that Tab reaches the row after the last in view.
                    cacheBuffer: Theme.metrics.rowHeight
                    boundsBehavior: Flickable.StopAtBounds
                    RevealFocus { list: list }
                    model: pairRows
                    Accessible.role: Accessible.Table
                    Accessible.name: MappingWords.tableMappingsName
                    // Kept at the grid's visible right edge however far the table is scrolled sideways.
                    ScrollBar.vertical: ScrollBar {
                        parent: sideways
                        x: sideways.width - width
                        y: columnHeader.height
                        height: list.height
                        policy: ScrollBar.AsNeeded
                    }

                    delegate: DataTableRow {
                        id: row
                        required property int index
                        required property var select
                        required property int number
                        required property string sourceTable
                        required property var target
                        required property string columns
                        required property string estimate
                        required property var filter
                        required property var status
                        required property string reread
                        readonly property var widths: columnHeader.columnWidths

                        width: ListView.view.width
                        height: 38
                        isSelected: index === pairRows.selectedRow
                        isStriped: false
                        onActivated: pairRows.activate(index)

                        Item {
                            width: row.widths[0] ?? 0
                            height: row.height
                            property string accessibleText: box.accessibleText
                            GridCheckBox {
                                id: box
                                anchors.centerIn: parent
                                on: row.select.on
                                enabled: row.select.paired
                                help: MappingWords.includeHelp(row.sourceTable)
                                onClicked: pairRows.toggle(row.sourceTable)
                            }
                        }
                        TableCellText {
                            width: row.widths[1] ?? 0
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: row.number
                            kind: ColumnKind.Numeric
                            emphasis: CellEmphasis.Tertiary
                            horizontalAlignment: Text.AlignRight
                        }
                        TableCellText {
                            width: row.widths[2] ?? 0
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: row.sourceTable
                            kind: ColumnKind.Identifier
                            emphasis: CellEmphasis.Primary
                        }
                        Item {
                            width: row.widths[3] ?? 0
                            height: row.height
                            property string accessibleText: picker.rules.currentLabel
                            TargetPicker {
                                id: picker
                                width: parent.width
                                anchors.verticalCenter: parent.verticalCenter
                                current: row.target.current
                                detail: row.target.detail
                                choices: row.target.choices
                                emptyMessage: row.target.emptyMessage
                                accessibleDescription: MappingWords.targetTableOf(row.sourceTable)
                                onChosen: (name) => pairRows.chooseTarget(row.sourceTable, name)
                            }
                        }
                        TableCellText {
                            width: row.widths[4] ?? 0
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: row.columns
                            kind: ColumnKind.Numeric
                            emphasis: CellEmphasis.Secondary
                            horizontalAlignment: Text.AlignRight
                        }
                        TableCellText {
                            width: row.widths[5] ?? 0
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: row.estimate
                            kind: ColumnKind.Numeric
                            emphasis: CellEmphasis.Tertiary
                            horizontalAlignment: Text.AlignRight
                        }
                        Item {
                            width: row.widths[6] ?? 0
                            height: row.height
                            property string accessibleText: row.filter.help
                            SymbolIcon {
                                id: mark
                                anchors.verticalCenter: parent.verticalCenter
                                name: row.filter.set ? "line.3.horizontal.decrease.circle.fill" : "line.3.horizontal.decrease"
                                size: 10
                                color: row.filter.set ? Theme.palette.accent.base : Theme.palette.textTertiary
                                HoverHandler { id: markHover }
                                ToolTip.visible: markHover.hovered
                                ToolTip.delay: 600
                                ToolTip.text: row.filter.help
                            }
                        }
                        Item {
                            width: row.widths[7] ?? 0
                            height: row.height
                            property string accessibleText: row.status.text
                            StatusPill {
                                anchors.verticalCenter: parent.verticalCenter
                                title: row.status.text
                                role: row.status.role
                                systemImage: row.status.symbol
                                showsDot: true
                                HoverHandler { id: statusHover }
                                ToolTip.visible: statusHover.hovered && row.status.help !== ""
                                ToolTip.delay: 600
                                ToolTip.text: row.status.help
                            }
                        }
                        Item {
                            width: row.widths[8] ?? 0
                            height: row.height
                            IconButton {
                                anchors.centerIn: parent
                                systemImage: "arrow.clockwise"
                                help: MappingWords.rereadHelp
                                enabled: !pairRows.busy
                                onClicked: pairRows.rediscover(row.reread)
                            }
                        }
                    }
                }
            }
        }
    }

    GridConfirm {
        id: confirm
        title: MappingWords.resetAllConfirmTitle
        message: pairRows.resetMessage
        confirmTitle: MappingWords.resetAll
        onConfirmed: pairRows.resetAll()
    }
}
