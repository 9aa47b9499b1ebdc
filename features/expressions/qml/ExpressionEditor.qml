pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Expressions
import Pindrel.Runs

// The editor of one column pair's SQL expression, the content of the column grid's pop-over: the field,
// four suggestion chips, a live preview on a real source row, and Clear, Cancel and Save. It changes
// nothing itself: `saved` hands over the trimmed text and `cancelled` asks the owner to close it. The
// field has the keyboard when the editor opens.
FocusScope {
    id: root
    /// The window's EngineHandle.
    required property EngineHandle engine
    property string connectionId
    property string database
    property string table
    property string column
    property string sourceType
    property string targetType
    /// The table pair's row filter, "" when none.
    property string filter
    /// The source connection's engine raw value ("mysql_8", "postgres_16"): the chips quote the column for it.
    property string sourceEngine
    /// The column pair's expression as the editor opens.
    property string expression
    readonly property alias editor: editorModel
    signal saved(string text)
    signal cancelled()

    implicitWidth: 520
    implicitHeight: content.implicitHeight + 2 * Theme.metrics.space6

    ExpressionEditorModel {
        id: editorModel
        engine: root.engine
        connectionId: root.connectionId
        database: root.database
        table: root.table
        column: root.column
        sourceType: root.sourceType
        targetType: root.targetType
        filter: root.filter
        sourceEngine: root.sourceEngine
        expression: root.expression
        onSaved: (text) => root.saved(text)
        onCancelled: root.cancelled()
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.metrics.space6
        spacing: Theme.metrics.space5

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            PanelIcon {
                systemImage: "function"
                role: StatusRole.Accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                PlainText {
                    Layout.fillWidth: true
                    text: "Column expression"
                    font: Theme.type.heading
                    color: Theme.palette.textPrimary
                    elide: Text.ElideRight
                }
                PlainText {
                    Layout.fillWidth: true
                    text: editorModel.subtitle
                    font: Theme.type.monoSmall
                    color: Theme.palette.textSecondary
                    elide: Text.ElideMiddle
                }
            }
            BadgeTag {
                title: "SQL"
                role: StatusRole.Accent
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space3
            ExpressionField {
                Layout.fillWidth: true
                focus: true
                editor: editorModel
            }
            PlainText {
                Layout.fillWidth: true
                text: "SQL evaluated on the source, replacing this column's value. It is not a row filter — use the table's filter for that."
                font: Theme.type.caption
                color: Theme.palette.textTertiary
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Repeater {
                model: editorModel.suggestionLabels
                SuggestionChip {
                    required property string modelData
                    required property int index
                    label: modelData
                    snippet: editorModel.suggestionSnippets[index] ?? ""
                    onClicked: editorModel.applySuggestion(index)
                }
            }
            Item { Layout.fillWidth: true }
        }

        ExpressionPreview {
            Layout.fillWidth: true
            editor: editorModel
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            SecondaryButton {
                text: "Clear"
                role: StatusRole.Neutral
                onClicked: editorModel.clear()
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: "Cancel"
                role: StatusRole.Neutral
                onClicked: editorModel.cancel()
            }
            PrimaryButton {
                objectName: "saveExpression"
                text: "Save expression"
                systemImage: "checkmark"
                placement: ActionLabel.Trailing
                role: StatusRole.Accent
                enabled: editorModel.canSave
                onClicked: editorModel.save()
            }
        }
    }
}
