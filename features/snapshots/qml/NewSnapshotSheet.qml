import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Endpoints
import Pindrel.Runs
import Pindrel.Snapshots

// The New Snapshot sheet: an ad hoc copy in three steps on a rail (ends, scope, confirmation), the
// model's error over every step, and the footer that moves on or starts. A new model for every showing.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    /// The screen's model; it opens a run whose start was still in flight when the sheet closed.
    property SnapshotsModel opener: null
    readonly property alias model: wizard
    signal dismiss()
    signal started(string runID)

    PresenceCheck { id: presence }
    PresenceDialog { check: presence }

    NewSnapshotModel {
        id: wizard
        engine: root.engine
        project: root.project
        ownerCheck: presence
        opener: root.opener
        onStarted: runID => { root.started(runID); root.dismiss() }
    }
    Component.onCompleted: wizard.load()

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: SnapshotsWords.newSnapshot
            subtitle: SnapshotsWords.wizardSubtitle
            SecondaryButton {
                text: SnapshotsWords.cancel
                onClicked: root.dismiss()
            }
        }
        WizardRail {
            Layout.fillWidth: true
            steps: wizard.railSteps
        }
        Callout {
            visible: wizard.error !== ""
            text: wizard.error
            role: StatusRole.Danger
        }
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: stepContent.implicitHeight + Theme.metrics.space6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            Loader {
                id: stepContent
                width: scroller.width - Theme.metrics.space5
                enabled: !wizard.starting
                // Only the step shown is made, each over its own step model.
                readonly property int step: wizard.step
                onStepChanged: show()
                Component.onCompleted: show()
                function show() {
                    if (step === 0)
                        setSource("SnapshotEndpointsStep.qml", { model: wizard.endpoints })
                    else if (step === 1)
                        setSource("SnapshotScopeStep.qml", { model: wizard.scope })
                    else
                        setSource("SnapshotConfirmStep.qml", { wizard: wizard })
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            PlainText {
                text: wizard.stepText
                font: Theme.type.caption
                color: Theme.palette.textSecondary
            }
            PlainText {
                visible: wizard.showsDestructiveNote
                text: SnapshotsWords.destructiveNote
                font: Theme.type.caption
                color: Theme.palette.danger.solid
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                visible: wizard.step !== 0
                enabled: !wizard.busy && !wizard.starting
                text: SnapshotsWords.back
                systemImage: "arrow.left"
                onClicked: wizard.back()
            }
            PrimaryButton {
                objectName: "primaryButton"
                enabled: !wizard.busy && !wizard.starting && wizard.canAdvance
                text: wizard.primaryTitle
                systemImage: wizard.primarySymbol
                placement: ActionLabel.Trailing
                onClicked: wizard.step === 2 ? wizard.startWithPresenceCheck() : wizard.advance()
            }
        }
    }
}
