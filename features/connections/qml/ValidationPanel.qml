import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections

// What the last test reported: reachable with the server's version, round trip and databases, or failed.
Panel {
    id: root
    required property ConnectionEditorModel editor
    title: EditorWords.validationTitle
    systemImage: "checkmark.seal"
    accessory: StatusPill {
        title: root.editor.probeOk ? EditorWords.reachable : EditorWords.failed
        role: root.editor.probeOk ? StatusRole.Ok : StatusRole.Danger
        systemImage: root.editor.probeOk ? "checkmark.circle.fill" : "xmark.circle.fill"
        showsDot: true
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space5

        Callout {
            Layout.fillWidth: true
            visible: !root.editor.probeOk
            text: root.editor.probeFailure
            role: StatusRole.Danger
            reportable: true
        }
        KeyValueList {
            Layout.fillWidth: true
            visible: root.editor.probeOk
            KeyValueRow {
                label: EditorWords.serverVersionLabel
                value: root.editor.serverVersion
                monospaced: true
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.metrics.hairline
                color: Theme.palette.hairline
            }
            KeyValueRow {
                label: EditorWords.roundTripLabel
                value: root.editor.roundTrip
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.metrics.hairline
                color: Theme.palette.hairline
            }
            KeyValueRow {
                label: EditorWords.databasesVisibleLabel
                value: root.editor.databasesVisible
            }
        }
        Callout {
            Layout.fillWidth: true
            visible: root.editor.mismatchWarning !== undefined
            text: root.editor.mismatchWarning ?? ""
            role: StatusRole.Warn
            reportable: true
        }
    }
}
