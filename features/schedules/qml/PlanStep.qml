import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Schedules

// Step 1: the schedule's name and the mapping plan it compares.
Panel {
    id: root
    required property NewScheduleWizard wizard
    title: "Plan"
    subtitle: "Name the schedule and pick the mapping plan"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space5
        Callout {
            Layout.fillWidth: true
            role: StatusRole.Info
            text: "A schedule runs a comparison against a mapping plan. Whether it also writes what it finds is the next step but one \u2014 it is not a separate kind of schedule."
        }
        FormField {
            Layout.fillWidth: true
            label: "Schedule name"
            PindrelTextField {
                width: parent.width
                prompt: "Nightly drift check"
                text: root.wizard.name
                onTextEdited: root.wizard.name = text
            }
        }
        FormField {
            Layout.fillWidth: true
            label: "Mapping plan"
            MenuPicker {
                width: parent.width
                accessibleName: "Mapping plan"
                model: root.wizard.planChoices
                textRole: "label"
                currentIndex: root.wizard.planIndex
                onActivated: index => root.wizard.planID = root.wizard.planChoices[index].id
            }
        }
    }
}
