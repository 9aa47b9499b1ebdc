import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Expressions

// The live preview: the outcome of the last evaluation on a real source row, and the row it was tried on.
Rectangle {
    id: root
    required property ExpressionEditorModel editor
    readonly property int line: editor.resultLine

    implicitHeight: column.implicitHeight + 2 * Theme.metrics.space5
    radius: Theme.metrics.radiusMedium
    color: Theme.palette.panelSunken

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space4

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 14
            Eyebrow {
                text: "Preview against a real row"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
            ProgressSpinner {
                objectName: "evaluating"
                running: root.editor.running
                Accessible.ignored: true
            }
        }

        Callout {
            objectName: "resultCallout"
            visible: root.line === ExpressionEditorModel.Line.Failure
                     || root.line === ExpressionEditorModel.Line.Refused
                     || root.line === ExpressionEditorModel.Line.NoRows
            text: root.editor.message
            role: root.line === ExpressionEditorModel.Line.NoRows ? StatusRole.Warn : StatusRole.Danger
            reportable: true
        }

        PlainText {
            visible: root.line === ExpressionEditorModel.Line.Nothing
            text: root.editor.valueText
            font: Theme.type.mono
            color: Theme.palette.textTertiary
        }

        RowLayout {
            objectName: "resultRow"
            visible: root.line === ExpressionEditorModel.Line.Result
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            PlainText {
                text: "result"
                font: Theme.type.monoSmall
                color: Theme.palette.textTertiary
            }
            NullableValue {
                Layout.fillWidth: !root.editor.showsNullPill
                text: root.editor.valueText
                style: root.editor.valueStyle
            }
            Item {
                visible: root.editor.showsNullPill
                Layout.fillWidth: true
            }
            StatusPill {
                visible: root.editor.showsNullPill
                title: "NULL"
                role: StatusRole.Warn
                showsDot: true
            }
        }

        ColumnLayout {
            visible: root.editor.sample.length > 0
            Layout.fillWidth: true
            spacing: 0

            T.AbstractButton {
                id: disclosure
                objectName: "sampleDisclosure"
                text: "Sample input row"
                checkable: true
                checked: root.editor.showSample
                onToggled: root.editor.showSample = checked
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                implicitWidth: disclosureLabel.implicitWidth
                implicitHeight: disclosureLabel.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                contentItem: Row {
                    id: disclosureLabel
                    spacing: Theme.metrics.space2
                    SymbolIcon {
                        name: disclosure.checked ? "chevron.down" : "chevron.right"
                        size: 10
                        color: Theme.palette.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: disclosure.text
                        textFormat: Text.PlainText
                        font: Theme.type.caption
                        color: Theme.palette.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                }
                background: FocusRing {
                    radius: Theme.metrics.radiusSmall
                    visible: disclosure.visualFocus
                }
            }

            ColumnLayout {
                objectName: "sampleRows"
                visible: root.editor.showSample
                Layout.fillWidth: true
                Layout.topMargin: Theme.metrics.space3
                spacing: 0
                Repeater {
                    model: root.editor.sample
                    RowLayout {
                        id: sample
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.topMargin: 1
                        Layout.bottomMargin: 1
                        spacing: Theme.metrics.space4
                        PlainText {
                            Layout.preferredWidth: 130
                            Layout.alignment: Qt.AlignTop
                            text: sample.modelData.column
                            font: Theme.type.monoSmall
                            color: Theme.palette.textTertiary
                            elide: Text.ElideRight
                        }
                        NullableValue {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: sample.modelData.text
                            style: sample.modelData.style
                        }
                    }
                }
            }
        }
    }
}
