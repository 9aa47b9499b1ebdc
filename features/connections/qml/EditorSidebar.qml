pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections

// The editor's right column: what was entered, how it is kept, and the Back and primary buttons.
ColumnLayout {
    id: root
    required property ConnectionEditorModel editor
    spacing: Theme.metrics.space6

    Panel {
        Layout.fillWidth: true
        density: PanelDensity.Compact
        title: EditorWords.summaryTitle
        subtitle: EditorWords.summarySubtitle
        systemImage: "info.circle"
        KeyValueList {
            Layout.fillWidth: true
            Repeater {
                model: root.editor.summaryRows
                // A hairline above every row but the first.
                delegate: ColumnLayout {
                    id: summaryRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Rectangle {
                        visible: summaryRow.index > 0
                        Layout.fillWidth: true
                        implicitHeight: Theme.metrics.hairline
                        color: Theme.palette.hairline
                    }
                    KeyValueRow {
                        label: summaryRow.modelData.label
                        value: summaryRow.modelData.value
                        systemImage: summaryRow.modelData.symbol
                        monospaced: summaryRow.modelData.monospaced
                    }
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        density: PanelDensity.Compact
        title: EditorWords.securityTitle
        systemImage: "lock.shield"
        accessory: StatusPill {
            title: EditorWords.securePill
            role: StatusRole.Ok
            showsDot: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Repeater {
                model: root.editor.securityChecks
                delegate: CheckRow {
                    required property string modelData
                    Layout.fillWidth: true
                    title: modelData
                    role: StatusRole.Ok
                }
            }
            Callout {
                Layout.fillWidth: true
                text: root.editor.securityNote
                role: StatusRole.Info
                reportable: true
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        density: PanelDensity.Compact
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                PanelIcon {
                    systemImage: root.editor.actionSymbol
                    role: StatusRole.Accent
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    PlainText {
                        Layout.fillWidth: true
                        text: root.editor.actionTitle
                        font: Theme.type.heading
                        color: Theme.palette.textPrimary
                    }
                    PlainText {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: root.editor.actionLine
                        font: Theme.type.caption
                        color: Theme.palette.textSecondary
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                SecondaryButton {
                    visible: root.editor.showsBack
                    text: EditorWords.back
                    systemImage: "arrow.left"
                    role: StatusRole.Neutral
                    onClicked: root.editor.back()
                }
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    id: primary
                    role: StatusRole.Accent
                    enabled: !root.editor.busy && root.editor.canAdvance
                    text: root.editor.busy ? root.editor.busyTitle : root.editor.primaryTitle
                    systemImage: root.editor.busy ? "" : "arrow.right"
                    placement: ActionLabel.Trailing
                    leftPadding: root.editor.busy ? 2 * Theme.metrics.space5 + 12 : Theme.metrics.space6
                    onClicked: root.editor.advance()
                    Spinner {
                        visible: root.editor.busy
                        size: 12
                        color: "white"
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.metrics.space5
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
