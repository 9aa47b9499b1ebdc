import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Schedules

// Step 3: whether the schedule also applies what it finds (up to a row limit), what happens to a run
// missed while the computer slept, and whether it starts enabled.
ColumnLayout {
    id: root
    required property NewScheduleWizard wizard
    spacing: Theme.metrics.space5

    Panel {
        Layout.fillWidth: true
        title: SchedulesWords.behaviourTitle
        subtitle: SchedulesWords.behaviourSubtitle
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            ToggleSwitch {
                Layout.fillWidth: true
                text: SchedulesWords.applyDrift
                detail: SchedulesWords.applyDriftDetail
                checked: root.wizard.autoApply
                onToggled: root.wizard.autoApply = checked
            }
            Callout {
                Layout.fillWidth: true
                visible: root.wizard.autoApply
                role: StatusRole.Danger
                text: SchedulesWords.unattendedWarning
            }
            Callout {
                Layout.fillWidth: true
                visible: root.wizard.autoApply
                role: StatusRole.Info
                text: SchedulesWords.neverDeletes
            }
            FormField {
                Layout.fillWidth: true
                visible: root.wizard.autoApply
                label: SchedulesWords.rowLimit
                PindrelTextField {
                    width: 140
                    prompt: SchedulesWords.rowLimitPrompt
                    text: root.wizard.rowLimitText
                    onTextEdited: root.wizard.rowLimitText = text
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: SchedulesWords.missedTitle
        subtitle: SchedulesWords.missedSubtitle
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            SelectableCard {
                Layout.fillWidth: true
                title: SchedulesWords.runOnceOnWaking
                showsIndicator: true
                isSelected: root.wizard.onMissed === "once"
                onClicked: root.wizard.onMissed = "once"
            }
            SelectableCard {
                Layout.fillWidth: true
                title: SchedulesWords.skipMissed
                showsIndicator: true
                isSelected: root.wizard.onMissed === "skip"
                onClicked: root.wizard.onMissed = "skip"
            }
            PlainText {
                Layout.fillWidth: true
                text: SchedulesWords.oneCatchUp
                font: Theme.type.caption
                color: Theme.palette.textTertiary
                wrapMode: Text.Wrap
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: SchedulesWords.initialState
        ToggleSwitch {
            Layout.fillWidth: true
            text: SchedulesWords.enableImmediately
            titleFont: Theme.type.body
            checked: root.wizard.enabled
            onToggled: root.wizard.enabled = checked
        }
    }
}
