import QtQuick
import Pindrel.Design
import Pindrel.Schedules

// A day of the weekly cadence that is not chosen; a press chooses it.
SecondaryButton {
    id: root
    required property NewScheduleWizard wizard
    required property int day
    role: StatusRole.Neutral
    readonly property bool accessibleChecked: false
    Accessible.checkable: true
    Accessible.checked: false
    onClicked: root.wizard.toggleDay(root.day)
}
