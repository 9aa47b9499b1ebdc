pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Snapshots

// The wizard's last step: what the engine says the copy will do, a problem that stops it, the blast
// radius with the typed confirmation, values that will not survive and columns spelled differently.
ColumnLayout {
    id: root
    required property NewSnapshotModel wizard
    readonly property SnapshotConfirmModel model: root.wizard.confirmation
    spacing: Theme.metrics.space6

    Panel {
        visible: root.model.hasPreflight
        Layout.fillWidth: true
        title: SnapshotsWords.whatThisWillDo
        systemImage: "list.bullet.rectangle"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space3
            Repeater {
                model: root.model.whatRows
                delegate: KeyValueRow {
                    required property var modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    monospaced: modelData.mono
                }
            }
        }
    }
    Callout {
        visible: root.model.hasPreflight && root.model.problem !== ""
        text: root.model.problem
        role: StatusRole.Danger
    }
    Panel {
        visible: root.model.hasPreflight && root.model.showsBlastRadius
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            Callout {
                text: root.model.destructiveSummary
                role: StatusRole.Danger
                reportable: false
            }
            PlainText {
                visible: root.model.leftAlone !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.model.leftAlone
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
            PlainText {
                text: SnapshotsWords.typeToConfirm
                font: Theme.type.body
                color: Theme.palette.textPrimary
            }
            PindrelTextField {
                Layout.fillWidth: true
                monospaced: true
                prompt: root.model.targetIdentifier
                accessibleName: SnapshotsWords.typeToConfirm
                text: root.model.confirm
                onTextEdited: root.model.confirm = text
            }
        }
    }
    Panel {
        visible: root.model.hasPreflight && root.model.warnings.length > 0
        Layout.fillWidth: true
        title: SnapshotsWords.valuesNotSurviving
        systemImage: "exclamationmark.triangle"
        ColumnLayout {
            Layout.fillWidth: true
            Repeater {
                model: root.model.warnings
                delegate: PlainText {
                    required property string modelData
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: modelData
                    font: Theme.type.body
                    color: Theme.palette.textPrimary
                }
            }
        }
    }
    Panel {
        visible: root.model.hasPreflight && root.model.notes.length > 0
        Layout.fillWidth: true
        title: SnapshotsWords.columnsSpeltDifferently
        systemImage: "arrow.left.arrow.right"
        ColumnLayout {
            Layout.fillWidth: true
            Repeater {
                model: root.model.notes
                delegate: PlainText {
                    required property string modelData
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: modelData
                    font: Theme.type.body
                    color: Theme.palette.textPrimary
                }
            }
            PlainText {
                visible: root.model.moreNotes !== ""
                text: root.model.moreNotes
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
        }
    }
    Panel {
        visible: !root.model.hasPreflight
        Layout.fillWidth: true
        PlainText {
            visible: root.wizard.busy
            Layout.fillWidth: true
            text: SnapshotsWords.workingOut
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        Callout {
            visible: !root.wizard.busy
            text: SnapshotsWords.preflightFailed
            role: StatusRole.Danger
        }
    }
}
