pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Schedules

// Step 2: when the schedule runs: every N hours, daily, on chosen weekdays or on a day of the month, at a
// time of day in a time zone.
Panel {
    id: root
    required property NewScheduleWizard wizard
    readonly property bool wallClock: wizard.cadence !== "interval"
    title: SchedulesWords.cadenceTitle
    subtitle: SchedulesWords.cadenceSubtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space5

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Repeater {
                model: SchedulesWords.cadences
                delegate: SelectableCard {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.title
                    subtitle: modelData.subtitle
                    systemImage: modelData.symbol
                    showsIndicator: false
                    isSelected: root.wizard.cadence === modelData.raw
                    onClicked: root.wizard.cadence = modelData.raw
                }
            }
        }

        FormField {
            Layout.fillWidth: true
            visible: !root.wallClock
            label: SchedulesWords.runEvery
            MenuPicker {
                width: 220
                model: root.wizard.intervalChoices
                textRole: "label"
                currentIndex: root.wizard.intervalIndex
                onActivated: index => root.wizard.intervalSeconds = root.wizard.intervalChoices[index].seconds
            }
        }
        FormField {
            Layout.fillWidth: true
            visible: root.wallClock
            label: SchedulesWords.timeOfDay
            Row {
                spacing: Theme.metrics.space3
                property string accessibleName
                MenuPicker {
                    width: 80
                    accessibleName: SchedulesWords.hour
                    model: Array.from({ length: 24 }, (_, i) => (i < 10 ? "0" : "") + i)
                    currentIndex: root.wizard.hour
                    onActivated: index => root.wizard.hour = index
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: ":"
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textSecondary
                    Accessible.ignored: true
                }
                MenuPicker {
                    width: 80
                    accessibleName: SchedulesWords.minute
                    model: Array.from({ length: 60 }, (_, i) => (i < 10 ? "0" : "") + i)
                    currentIndex: root.wizard.minuteOfHour
                    onActivated: index => root.wizard.minuteOfHour = index
                }
            }
        }
        FormField {
            Layout.fillWidth: true
            visible: root.wallClock && root.wizard.cadence === "weekly"
            label: SchedulesWords.daysOfWeek
            Row {
                spacing: Theme.metrics.space3
                property string accessibleName
                Repeater {
                    model: root.wizard.weekdayLabels
                    // A chosen day is drawn filled: the day's button is made from the file of its face.
                    delegate: Loader {
                        id: day
                        required property int index
                        required property string modelData
                        readonly property bool selected: (root.wizard.weekdays >> day.index) & 1
                        function make() {
                            day.setSource(day.selected ? "WeekdayChosen.qml" : "WeekdayOffered.qml",
                                          { text: day.modelData, wizard: root.wizard, day: day.index })
                        }
                        onSelectedChanged: make()
                        Component.onCompleted: make()
                    }
                }
            }
        }
        FormField {
            Layout.fillWidth: true
            visible: root.wallClock && root.wizard.cadence === "monthly"
            label: SchedulesWords.dayOfMonth
            MenuPicker {
                width: 110
                model: Array.from({ length: 31 }, (_, i) => String(i + 1))
                currentIndex: root.wizard.monthDay - 1
                onActivated: index => root.wizard.monthDay = index + 1
            }
        }
        FormField {
            Layout.fillWidth: true
            visible: root.wallClock
            label: SchedulesWords.timeZone
            MenuPicker {
                width: 260
                model: root.wizard.zones
                currentIndex: root.wizard.zoneIndex
                onActivated: index => root.wizard.timezone = root.wizard.zones[index]
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: SchedulesWords.timeZoneHelp
            }
        }
        Callout {
            Layout.fillWidth: true
            visible: root.wizard.monthDayNote !== ""
            role: StatusRole.Info
            text: root.wizard.monthDayNote
        }
    }
}
