import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Schedules

// The Schedules screen: the header with "Run due now" and "New schedule", the error line, the notice of
// the last sweep or Run Now, the table (or why there is none), the wizard and the delete confirmation.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""
    readonly property alias model: schedules
    /// The wizard is open on a new schedule ("new"), on a listed one (its id), or closed ("").
    property string wizardFor: ""
    /// The schedule whose delete confirmation is open ("" for none).
    property string confirmingDelete: ""

    SchedulesModel {
        id: schedules
        engine: root.engine
        project: root.project
    }
    PresenceCheck { id: presence }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: SchedulesWords.title
            subtitle: SchedulesWords.subtitle
            StatusPill {
                visible: schedules.hasSchedules
                title: schedules.enabledCountText
                role: schedules.enabledCount > 0 ? StatusRole.Ok : StatusRole.Neutral
            }
            SecondaryButton {
                text: SchedulesWords.runDueNow
                systemImage: "bolt"
                role: StatusRole.Neutral
                enabled: schedules.canSweep
                Accessible.description: SchedulesWords.runDueNowHelp
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: SchedulesWords.runDueNowHelp
                onClicked: schedules.sweep()
            }
            PrimaryButton {
                text: SchedulesWords.newSchedule
                systemImage: "plus"
                enabled: schedules.hasPlans
                onClicked: root.wizardFor = "new"
            }
        }

        Callout {
            Layout.fillWidth: true
            visible: schedules.hasError
            text: schedules.error
            role: StatusRole.Danger
            reportable: true
        }
        Callout {
            Layout.fillWidth: true
            visible: schedules.notice === "sweep"
            text: schedules.noticeText
            role: schedules.noticeRole
            reportable: true
        }
        RowLayout {
            Layout.fillWidth: true
            visible: schedules.notice === "run"
            spacing: Theme.metrics.space5
            Callout {
                Layout.fillWidth: true
                text: schedules.noticeText
                role: schedules.noticeRole
                reportable: true
            }
            SecondaryButton {
                visible: schedules.noticeRunID !== ""
                text: SchedulesWords.viewComparison
                role: StatusRole.Neutral
                onClicked: root.host.openRun("compare", schedules.noticeRunID, "")
            }
        }

        Callout {
            Layout.fillWidth: true
            visible: schedules.body === "noPlans"
            text: SchedulesWords.noPlans
            role: StatusRole.Info
            reportable: true
        }
        Callout {
            Layout.fillWidth: true
            visible: schedules.body === "empty"
            text: SchedulesWords.nothingRuns
            role: StatusRole.Info
            reportable: true
        }
        // Long lists scroll down; the table itself scrolls sideways below its minimum width.
        Flickable {
            id: page
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: schedules.body === "table"
            contentWidth: width
            contentHeight: table.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ScheduleTable {
                id: table
                width: page.width
                height: implicitHeight
                model: schedules
                onEdit: id => root.wizardFor = id
                onRemove: id => root.confirmingDelete = id
                onOpenRun: (kind, runID, planID) => root.host.openRun(kind, runID, planID)
            }
        }
        Item {
            Layout.fillHeight: true
            visible: schedules.body !== "table"
        }
    }

    Popup {
        id: sheet
        visible: root.wizardFor !== ""
        modal: true
        dim: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        anchors.centerIn: Overlay.overlay
        width: Overlay.overlay ? Math.min(860, Overlay.overlay.width - 2 * Theme.metrics.space7) : 860
        height: Overlay.overlay ? Math.min(660, Overlay.overlay.height - 2 * Theme.metrics.space7) : 660
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusLarge
        }
        // The wizard is made from its file as the sheet opens and dropped as it closes.
        onAboutToShow: wizardLoader.setSource("NewScheduleSheet.qml", {
            schedules: schedules,
            ownerCheck: presence,
            editingID: root.wizardFor === "new" ? "" : root.wizardFor
        })
        onClosed: {
            wizardLoader.source = ""
            root.wizardFor = ""
        }
        Loader {
            id: wizardLoader
            anchors.fill: parent
            onLoaded: (item as NewScheduleSheet).dismissed.connect(() => root.wizardFor = "")
        }
    }

    DeleteScheduleAlert {
        visible: root.confirmingDelete !== ""
        title: schedules.deleteTitle(root.confirmingDelete)
        onConfirmed: schedules.delete_(root.confirmingDelete)
        onClosed: root.confirmingDelete = ""
    }

    PresenceDialog { check: presence }
}
