import QtQuick
import Pindrel.Design
import Pindrel.Schedules

// A chosen day of the weekly cadence: filled; a press takes it off.
PrimaryButton {
    id: root
    required property NewScheduleWizard wizard
    required property int day
    readonly property bool accessibleChecked: true
    Accessible.checkable: true
    Accessible.checked: true
    onClicked: root.wizard.toggleDay(root.day)
}
