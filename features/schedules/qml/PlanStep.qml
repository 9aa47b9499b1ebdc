import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Schedules

// Step 1: the schedule's name and the mapping plan it compares.
Panel {
    id: root
    required property NewScheduleWizard wizard
    title: SchedulesWords.planTitle
    subtitle: SchedulesWords.planSubtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space5
        Callout {
            Layout.fillWidth: true
            role: StatusRole.Info
            text: SchedulesWords.planNote
        }
        FormField {
            Layout.fillWidth: true
            label: SchedulesWords.scheduleName
            PindrelTextField {
                width: parent.width
                prompt: SchedulesWords.namePrompt
                text: root.wizard.name
                onTextEdited: root.wizard.name = text
            }
        }
        FormField {
            Layout.fillWidth: true
            label: SchedulesWords.mappingPlan
            MenuPicker {
                width: parent.width
                accessibleName: SchedulesWords.mappingPlan
                model: root.wizard.planChoices
                textRole: "label"
                currentIndex: root.wizard.planIndex
                onActivated: index => root.wizard.planID = root.wizard.planChoices[index].id
            }
        }
    }
}
