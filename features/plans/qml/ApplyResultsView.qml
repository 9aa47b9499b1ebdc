pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// What happened to each statement of an apply, in the engine's order, under one summary.
ColumnLayout {
    id: root
    required property SchemaChangeModel model
    readonly property var columns: [
        TableKit.column({ title: SchemaChangeWords.resultColumn, width: 90, kind: ColumnKind.Text }),
        TableKit.column({ title: SchemaChangeWords.tableColumn, width: 130, kind: ColumnKind.Text }),
        TableKit.column({ title: SchemaChangeWords.statementColumn, width: 400, kind: ColumnKind.Text }),
        TableKit.column({ title: SchemaChangeWords.timeColumn, width: 64, kind: ColumnKind.Numeric }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    spacing: Theme.metrics.space5

    Callout {
        text: root.model.applySummary
        role: root.model.applyComplete ? StatusRole.Ok : StatusRole.Danger
        reportable: true
    }
    Panel {
        padded: false
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            DataTableHeader {
                id: header
                Layout.fillWidth: true
                columns: root.columns
                topRadius: Theme.metrics.radiusLarge
            }
            ListView {
                id: list
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(420, Math.max(260, contentHeight))
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.results
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.Table
                Accessible.name: SchemaChangeWords.results
                delegate: DataTableRow {
                    id: result
                    required property var modelData
                    width: list.width
                    height: result.modelData.hasError ? 48 : 36
                    implicitHeight: height
                    StatusPill {
                        width: header.columnWidths[0]
                        anchors.verticalCenter: parent.verticalCenter
                        title: result.modelData.pill
                        role: result.modelData.role
                        systemImage: result.modelData.symbol
                        property string accessibleText: title
                    }
                    TableCellText {
                        width: header.columnWidths[1]
                        text: result.modelData.table
                        kind: ColumnKind.Identifier
                    }
                    ColumnLayout {
                        width: header.columnWidths[2]
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        property string accessibleText: SchemaChangeWords.resultName(result.modelData.statement, result.modelData.hasError, result.modelData.error)
                        PlainText {
                            Layout.fillWidth: true
                            text: result.modelData.statement
                            font: Theme.type.monoSmall
                            color: Theme.palette.textPrimary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        PlainText {
                            Layout.fillWidth: true
                            visible: result.modelData.hasError
                            text: result.modelData.error
                            font: Theme.type.caption
                            color: Theme.palette.danger.solid
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 2
                        }
                    }
                    TableCellText {
                        width: header.columnWidths[3]
                        text: result.modelData.time
                        kind: ColumnKind.Numeric
                        emphasis: CellEmphasis.Tertiary
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
        }
    }
}
