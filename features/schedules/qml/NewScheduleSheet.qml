import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Schedules

// The wizard that creates or edits a schedule: header, step rail, the current step in a scroll area, and
// the footer with Back and Continue, which becomes the final button on the last step. The wizard object
// holds the draft and its rules.
Item {
    id: root
    property alias schedules: wizard.schedules
    property alias ownerCheck: wizard.ownerCheck
    property alias editingID: wizard.editingID
    readonly property alias wizard: wizard
    signal dismissed()

    NewScheduleWizard {
        id: wizard
        onDismissed: root.dismissed()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 2
                PlainText {
                    text: wizard.title
                    font: Theme.type.title
                    color: Theme.palette.textPrimary
                    Accessible.role: Accessible.Heading
                }
                PlainText {
                    text: wizard.subtitle
                    font: Theme.type.caption
                    color: Theme.palette.textTertiary
                }
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                Layout.alignment: Qt.AlignTop
                text: SchedulesWords.cancel
                role: StatusRole.Neutral
                onClicked: root.dismissed()
            }
        }

        WizardRail {
            Layout.fillWidth: true
            steps: wizard.rail
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            ColumnLayout {
                width: scroller.availableWidth
                spacing: Theme.metrics.space6
                // Each step is made from its file when it shows.
                Loader {
                    id: stepLoader
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.metrics.space6
                    readonly property int shown: Math.min(wizard.step, 3)
                    function make() {
                        stepLoader.setSource(["PlanStep.qml", "CadenceStep.qml", "BehaviourStep.qml", "ReviewStep.qml"][stepLoader.shown],
                                             { wizard: wizard })
                    }
                    onShownChanged: make()
                    Component.onCompleted: make()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            PlainText {
                text: wizard.footerText
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                visible: wizard.step >= 1
                text: SchedulesWords.back
                systemImage: "arrow.left"
                role: StatusRole.Neutral
                onClicked: wizard.back()
            }
            // One button that turns from Continue into the final one, so that the keyboard stays on it.
            PrimaryButton {
                objectName: "forward"
                readonly property bool last: wizard.step >= 3
                text: last ? wizard.finalLabel : SchedulesWords.continueLabel
                systemImage: last ? "checkmark" : "arrow.right"
                placement: last ? ActionLabel.Leading : ActionLabel.Trailing
                enabled: wizard.canContinue && !(last && wizard.saving)
                onClicked: last ? wizard.save() : wizard.next()
            }
        }
    }

}
