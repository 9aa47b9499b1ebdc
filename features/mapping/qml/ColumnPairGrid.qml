pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Expressions
import Pindrel.Mapping

// The mapping editor's column grid: the column pairs of the table pair chosen in the table grid, with the
// pair's header, the engine's warnings about it and one row per column. Everything it shows and changes
// is the mapping model's.
Panel {
    id: root
    /// The editor's MappingModel.
    required property MappingModel mapping
    readonly property alias rows: columnRows
    readonly property alias confirmingReset: confirm.visible
    readonly property alias editingFilter: filterPopup.visible
    /// The source column whose expression editor is open, "" when none.
    readonly property string editingExpressionFor: expressionPopup.visible ? expressionPopup.column : ""

    level: SurfaceLevel.Panel
    padded: false
    density: PanelDensity.Comfortable

    ColumnPairRows {
        id: columnRows
        mapping: root.mapping
    }

    /// The columns' own widths; the table is never drawn narrower than they need and scrolls sideways in a
    /// narrower grid.
    readonly property var columnWidths: [18, 22, 140, 175, 34, 120, 150]
    readonly property real tableWidth: columnWidths.reduce((sum, w) => sum + w, 0)
                                       + Theme.metrics.space5 * (columnWidths.length + 1)
    /// The grid's width with every column at its own width.
    readonly property real naturalWidth: tableWidth
    /// What a wider grid has to spare goes to the names, the cast and the expression.
    readonly property real spare: Math.max(0, sideways.width - tableWidth)
    readonly property var columns: [
        TableKit.column({ title: "", width: columnWidths[0], kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.numberTitle, width: columnWidths[1], kind: ColumnKind.Numeric }),
        TableKit.column({ title: MappingWords.sourceColumnTitle, width: columnWidths[2] + spare / 4, kind: ColumnKind.Identifier }),
        TableKit.column({ title: MappingWords.targetColumnTitle, width: columnWidths[3] + spare / 4, kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.keyTitle, width: columnWidths[4], kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.castTitle, width: columnWidths[5] + spare / 4, kind: ColumnKind.Control }),
        TableKit.column({ title: MappingWords.expressionTitle, width: columnWidths[6] + spare / 4, kind: ColumnKind.Control })
    ]

    ColumnLayout {
        visible: !columnRows.hasPair
        Layout.fillWidth: true
        Layout.preferredWidth: root.width
        Layout.topMargin: Theme.metrics.space8
        Layout.bottomMargin: Theme.metrics.space8
        spacing: Theme.metrics.space4
        PanelIcon {
            Layout.alignment: Qt.AlignHCenter
            systemImage: "tablecells"
            role: StatusRole.Neutral
        }
        PlainText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: MappingWords.selectATable
            font: Theme.type.body
            color: Theme.palette.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    ColumnLayout {
        visible: columnRows.hasPair
        Layout.fillWidth: true
        spacing: 0

        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            spacing: Theme.metrics.space5
            PlainText {
                Layout.fillWidth: true
                Layout.minimumWidth: 80
                text: columnRows.title
                font: Theme.type.mono
                color: Theme.palette.textPrimary
                elide: Text.ElideMiddle
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            StatusPill {
                title: columnRows.mappedText
                role: StatusRole.Ok
                showsDot: false
            }
            Item { Layout.minimumWidth: Theme.metrics.space5 }
            SecondaryButton {
                text: MappingWords.resetColumns
                role: StatusRole.Neutral
                enabled: !columnRows.busy
                // The button's look ignores hover; its tool tip needs it.
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: MappingWords.resetColumnsHelp
                onClicked: {
                    confirm.table = columnRows.table
                    confirm.open()
                }
            }
            SecondaryButton {
                id: filterButton
                text: columnRows.hasFilter ? MappingWords.editFilter : MappingWords.addFilter
                role: StatusRole.Neutral
                onClicked: {
                    filterEditor.draft = columnRows.filter
                    filterPopup.open()
                }
            }
        }

        // The engine's warnings about the pair, each with its remedy when it has one.
        ColumnLayout {
            visible: columnRows.warnings.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space5
            Layout.rightMargin: Theme.metrics.space5
            Layout.bottomMargin: Theme.metrics.space5
            spacing: Theme.metrics.space3
            Repeater {
                model: columnRows.warnings
                RowLayout {
                    id: warning
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space4
                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        name: warning.modelData.error ? "xmark.octagon.fill" : "exclamationmark.triangle.fill"
                        size: 10
                        color: Theme.statusColors(warning.modelData.error ? StatusRole.Danger : StatusRole.Warn,
                                                  Theme.palette).solid
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        PlainText {
                            Layout.fillWidth: true
                            text: warning.modelData.text
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        RowLayout {
                            visible: warning.modelData.remedy !== ""
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space3
                            SymbolIcon {
                                Layout.alignment: Qt.AlignTop
                                name: "wrench.and.screwdriver"
                                size: 10
                                color: Theme.palette.textTertiary
                            }
                            PlainText {
                                Layout.fillWidth: true
                                text: warning.modelData.remedy
                                font: Theme.type.caption
                                color: Theme.palette.textTertiary
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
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
                    model: columnRows
                    Accessible.role: Accessible.Table
                    Accessible.name: MappingWords.columnMappingsOf(columnRows.table)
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
                        required property var include
                        required property int number
                        required property var source
                        required property var target
                        required property var key
                        required property var cast
                        required property string expression
                        readonly property var widths: columnHeader.columnWidths

                        width: ListView.view.width
                        height: 38
                        isSelected: false
                        isStriped: false

                        Item {
                            width: row.widths[0] ?? 0
                            height: row.height
                            property string accessibleText: includeBox.accessibleText
                            GridCheckBox {
                                id: includeBox
                                anchors.centerIn: parent
                                on: row.include.on
                                help: MappingWords.includeHelp(row.source.name)
                                onClicked: columnRows.setIncluded(row.include.column, !row.include.on)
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
                        ColumnCell {
                            width: row.widths[2] ?? 0
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            name: row.source.name
                            type: row.source.type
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
                                accessibleDescription: MappingWords.targetColumnOf(row.source.name)
                                onChosen: (name) => columnRows.chooseTarget(row.target.column, name)
                            }
                        }
                        Item {
                            width: row.widths[4] ?? 0
                            height: row.height
                            property string accessibleText: keyBox.accessibleText
                            GridCheckBox {
                                id: keyBox
                                anchors.centerIn: parent
                                on: row.key.on
                                help: MappingWords.keyHelp
                                onClicked: columnRows.setKey(row.key.column, !row.key.on)
                            }
                        }
                        CastField {
                            width: row.widths[5] ?? 0
                            height: row.height
                            cast: row.cast.cast
                            placeholder: row.cast.placeholder
                            help: row.cast.help
                            accessibleName: MappingWords.castOf(row.source.name)
                            onCommit: (draft) => columnRows.commitCast(row.cast.column, draft)
                        }
                        Item {
                            width: row.widths[6] ?? 0
                            height: row.height
                            property string accessibleText: row.expression
                            T.AbstractButton {
                                id: expressionCell
                                objectName: "expression-" + row.source.name
                                readonly property bool set: row.expression !== ""
                                width: parent.width
                                height: expressionLine.implicitHeight + 6
                                anchors.verticalCenter: parent.verticalCenter
                                padding: 0
                                hoverEnabled: true
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: set ? row.expression : MappingWords.addExpression
                                Accessible.description: MappingWords.expressionOf(row.source.name)
                                onClicked: expressionPopup.openFor(row.source.name, expressionCell)

                                background: Rectangle {
                                    radius: Theme.metrics.radiusSmall
                                    color: expressionCell.set ? Theme.palette.accentSoft : "transparent"
                                    border.width: 1
                                    border.color: expressionCell.set ? Theme.palette.accentHairline : Theme.palette.hairline
                                    FocusRing {
                                        anchors.fill: parent
                                        radius: Theme.metrics.radiusSmall
                                        visible: expressionCell.visualFocus
                                    }
                                }
                                contentItem: Item {
                                    Row {
                                        id: expressionLine
                                        x: Theme.metrics.space4
                                        width: parent.width - 2 * Theme.metrics.space4
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: Theme.metrics.space3
                                        SymbolIcon {
                                            id: codeMark
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "chevron.left.forwardslash.chevron.right"
                                            size: 9
                                            color: expressionCell.set ? Theme.palette.accent.onSurface : Theme.palette.textTertiary
                                        }
                                        PlainText {
                                            width: parent.width - codeMark.width - parent.spacing
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: expressionCell.set ? row.expression : MappingWords.addExpression
                                            font: Theme.type.monoSmall
                                            color: expressionCell.set ? Theme.palette.accent.onSurface : Theme.palette.textTertiary
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            Accessible.ignored: true
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    GridConfirm {
        id: confirm
        property string table
        title: MappingWords.resetColumnsConfirmTitle
        message: columnRows.resetMessage
        confirmTitle: MappingWords.resetColumns
        onConfirmed: columnRows.resetColumns()
    }

    // The row filter: typing changes only the draft; "Apply" stores it, any other closing drops it.
    Popup {
        id: filterPopup
        parent: header
        y: header.height
        x: header.width - width
        width: 420 + 2 * padding
        padding: Theme.metrics.space6
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: filterEditor.field.input.forceActiveFocus()
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusMedium
        }
        contentItem: FilterEditor {
            id: filterEditor
            table: columnRows.table
            onCommit: {
                columnRows.setFilter(filterEditor.draft)
                filterPopup.close()
            }
        }
    }

    // One expression editor for the whole grid, under the cell that opened it. Save stores the text through
    // the model; Cancel and any other closing store nothing.
    ColumnExpression {
        id: columnExpression
        mapping: root.mapping
    }
    Popup {
        id: expressionPopup
        property string column
        /// The opening cell's bottom right corner, in the grid.
        property point corner
        function openFor(column, cell) {
            columnExpression.open(columnRows.table, column)
            expressionPopup.column = column
            corner = cell.mapToItem(root, cell.width, cell.height)
            open()
        }
        parent: root
        x: corner.x - width
        y: corner.y + Theme.metrics.space2
        margins: Theme.metrics.space4
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusMedium
        }
        // Made anew for each opening: a fresh evaluator.
        contentItem: Loader {
            readonly property string part: !expressionPopup.visible ? ""
                : columnExpression.available ? "ColumnExpressionEditor.qml" : "ExpressionSourceNote.qml"
            onPartChanged: part === "ColumnExpressionEditor.qml" ? setSource(part, { owner: columnExpression }) : setSource(part)
            onLoaded: {
                const editor = item as ColumnExpressionEditor
                if (editor)
                    editor.finished.connect(() => expressionPopup.close())
            }
        }
    }
}
