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
        title: "Behaviour"
        subtitle: "Compare only, or also apply what it finds"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            ToggleSwitch {
                Layout.fillWidth: true
                text: "Apply drift after comparing"
                detail: "The schedule writes the differences it finds to the target, up to the row limit below."
                checked: root.wizard.autoApply
                onToggled: root.wizard.autoApply = checked
            }
            Callout {
                Layout.fillWidth: true
                visible: root.wizard.autoApply
                role: StatusRole.Danger
                text: "This writes to the target with nobody present. There is no confirmation at the time \u2014 this screen is the confirmation. A run that would exceed the limit writes nothing at all and says why, rather than applying half of it."
            }
            Callout {
                Layout.fillWidth: true
                visible: root.wizard.autoApply
                role: StatusRole.Info
                text: "Rows the target holds and the source does not are reported and left alone. A scheduled apply never deletes: that is the one operation whose blast radius cannot be judged from a row count in advance."
            }
            FormField {
                Layout.fillWidth: true
                visible: root.wizard.autoApply
                label: "Row limit per run"
                PindrelTextField {
                    width: 140
                    prompt: "5000"
                    text: root.wizard.rowLimitText
                    onTextEdited: root.wizard.rowLimitText = text
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: "If the computer was asleep"
        subtitle: "What to do about a run that was missed"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            SelectableCard {
                Layout.fillWidth: true
                title: "Run once on waking"
                showsIndicator: true
                isSelected: root.wizard.onMissed === "once"
                onClicked: root.wizard.onMissed = "once"
            }
            SelectableCard {
                Layout.fillWidth: true
                title: "Skip it and wait for the next one"
                showsIndicator: true
                isSelected: root.wizard.onMissed === "skip"
                onClicked: root.wizard.onMissed = "skip"
            }
            PlainText {
                Layout.fillWidth: true
                text: "A night's sleep never runs one job per missed hour \u2014 at most one catch-up, however many were owed."
                font: Theme.type.caption
                color: Theme.palette.textTertiary
                wrapMode: Text.Wrap
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: "Initial state"
        ToggleSwitch {
            Layout.fillWidth: true
            text: "Enable this schedule immediately"
            titleFont: Theme.type.body
            checked: root.wizard.enabled
            onToggled: root.wizard.enabled = checked
        }
    }
}
