import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Schedules

// Step 4: the whole draft in words, the timing note of an edit, and whether it will write to the target.
Panel {
    id: root
    required property NewScheduleWizard wizard
    title: SchedulesWords.reviewTitle
    subtitle: root.wizard.reviewSubtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space5

        KeyValueRow { Layout.fillWidth: true; label: SchedulesWords.scheduleName; value: root.wizard.name }
        KeyValueRow { Layout.fillWidth: true; label: SchedulesWords.planTitle; value: root.wizard.reviewPlan }
        KeyValueRow { Layout.fillWidth: true; label: SchedulesWords.cadenceTitle; value: root.wizard.cadenceSentence }
        KeyValueRow { Layout.fillWidth: true; label: SchedulesWords.missedRuns; value: root.wizard.reviewMissed }
        KeyValueRow { Layout.fillWidth: true; label: SchedulesWords.enabledLabel; value: root.wizard.reviewEnabled }
        KeyValueRow { Layout.fillWidth: true; label: SchedulesWords.autoApply; value: root.wizard.reviewAutoApply }
        Callout {
            Layout.fillWidth: true
            visible: root.wizard.timingNote !== ""
            role: StatusRole.Info
            text: root.wizard.timingNote
        }
        Callout {
            Layout.fillWidth: true
            role: root.wizard.writeOrReportRole
            text: root.wizard.writeOrReport
        }
    }
}
