pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// The planned statements: the engine's notes, a warning when the destination user cannot apply them, the
// statements with their impact, and the apply bar.
ColumnLayout {
    id: root
    required property SchemaChangeModel model
    signal applyPressed()
    readonly property var columns: [
        TableKit.column({ title: SchemaChangeWords.impactColumn, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: SchemaChangeWords.tableColumn, width: 140, kind: ColumnKind.Text }),
        TableKit.column({ title: SchemaChangeWords.statementColumn, width: 380, kind: ColumnKind.Text }),
        TableKit.column({ title: SchemaChangeWords.rowsColumn, width: 66, kind: ColumnKind.Numeric }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    spacing: Theme.metrics.space5

    Repeater {
        model: root.model.notes
        delegate: Callout {
            id: note
            required property string modelData
            text: note.modelData
            role: StatusRole.Info
        }
    }
    Callout {
        visible: root.model.permissionsText !== ""
        text: root.model.permissionsText
        role: StatusRole.Warn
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
                Layout.preferredHeight: Math.min(380, Math.max(240, contentHeight))
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.changes
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.Table
                Accessible.name: SchemaChangeWords.statements
                delegate: DataTableRow {
                    id: change
                    required property var modelData
                    width: list.width
                    height: 42
                    implicitHeight: 42
                    StatusPill {
                        width: header.columnWidths[0]
                        anchors.verticalCenter: parent.verticalCenter
                        title: change.modelData.impact
                        role: change.modelData.role
                        property string accessibleText: title
                    }
                    TableCellText {
                        width: header.columnWidths[1]
                        text: change.modelData.table
                        kind: ColumnKind.Identifier
                    }
                    ColumnLayout {
                        width: header.columnWidths[2]
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        property string accessibleText: change.modelData.statement
                        PlainText {
                            Layout.fillWidth: true
                            text: change.modelData.statement
                            font: Theme.type.monoSmall
                            color: Theme.palette.textPrimary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        PlainText {
                            Layout.fillWidth: true
                            visible: change.modelData.risk !== ""
                            text: change.modelData.risk
                            font: Theme.type.caption
                            color: change.modelData.destructive ? Theme.palette.danger.solid : Theme.palette.textTertiary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    TableCellText {
                        width: header.columnWidths[3]
                        text: change.modelData.rows
                        kind: ColumnKind.Numeric
                        emphasis: CellEmphasis.Tertiary
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
        }
    }
    Surface {
        Layout.fillWidth: true
        implicitHeight: bar.implicitHeight + 2 * Theme.metrics.space6
        level: SurfaceLevel.Raised
        RowLayout {
            id: bar
            anchors.fill: parent
            anchors.margins: Theme.metrics.space6
            spacing: Theme.metrics.space4
            SymbolIcon {
                visible: root.model.destructiveCount >= 1
                name: "touchid"
                size: 14
                color: Theme.palette.danger.solid
            }
            PlainText {
                Layout.fillWidth: true
                text: root.model.applyBarText
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
            PrimaryButton {
                text: root.model.applying ? SchemaChangeWords.applying : root.model.applyLabel
                systemImage: root.model.applying ? "" : "arrow.right"
                placement: ActionLabel.Trailing
                role: root.model.destructiveCount < 1 ? StatusRole.Accent : StatusRole.Danger
                enabled: !root.model.applying && root.model.canApply
                onClicked: root.applyPressed()
            }
        }
    }
    Item { Layout.fillHeight: true }
}
