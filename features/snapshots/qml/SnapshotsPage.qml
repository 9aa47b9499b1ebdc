import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Snapshots

// The Snapshots screen: the history of the project's copies, or the live view of the watched one, with the
// New Snapshot sheet and the rename and delete dialogs over both.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""
    readonly property alias model: snapshotsModel
    /// The run a dialog acts on, as SnapshotRunRows.row gives it; null while none is open.
    property var renaming: null
    property var deleting: null
    // The dialogs follow the run they act on; their visibility is set, not bound, since closing one clears
    // its run and a binding would loop back into the closing.
    onRenamingChanged: renaming !== null ? renameDialog.open() : renameDialog.close()
    onDeletingChanged: deleting !== null ? deleteDialog.open() : deleteDialog.close()
    property bool startingSnapshot: false

    SnapshotsModel {
        id: snapshotsModel
        engine: root.engine
        project: root.project
    }

    Component.onCompleted: {
        snapshotsModel.load()
        if (root.opening !== "")
            snapshotsModel.watch(root.opening)
    }
    onOpeningChanged: if (root.opening !== "") snapshotsModel.watch(root.opening)

    Loader {
        anchors.fill: parent
        sourceComponent: snapshotsModel.watchingRun ? runView : history
    }
    Component {
        id: history
        SnapshotHistory {
            model: snapshotsModel
            onNewSnapshot: root.startingSnapshot = true
            onRenameRun: run => { renameField.text = run.renameDraft; root.renaming = run }
            onDeleteRun: run => root.deleting = run
        }
    }
    Component {
        id: runView
        SnapshotRunPage {
            model: snapshotsModel
            onBack: snapshotsModel.stopWatching()
        }
    }

    Popup {
        id: sheet
        // Takes the keys while open, so Escape closes it.
        focus: true
        visible: root.startingSnapshot
        modal: true
        dim: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        anchors.centerIn: Overlay.overlay
        width: Overlay.overlay ? Math.min(980, Overlay.overlay.width - 2 * Theme.metrics.space7) : 980
        height: Overlay.overlay ? Math.min(700, Overlay.overlay.height - 2 * Theme.metrics.space7) : 700
        onClosed: root.startingSnapshot = false
        background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusLarge }
        contentItem: Loader {
            active: sheet.visible
            sourceComponent: NewSnapshotSheet {
                engine: root.engine
                project: root.project
                opener: snapshotsModel
                onDismiss: sheet.close()
                onStarted: runID => snapshotsModel.watch(runID)
            }
        }
    }

    Popup {
        id: renameDialog
        focus: true
        modal: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: Overlay.overlay
        width: 420
        padding: Theme.metrics.space7
        background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusLarge }
        onClosed: root.renaming = null
        contentItem: ColumnLayout {
            spacing: Theme.metrics.space5
            PlainText {
                text: "Rename snapshot"
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PindrelTextField {
                id: renameField
                Layout.fillWidth: true
                prompt: root.renaming ? root.renaming.renamePlaceholder : ""
                accessibleName: "Name"
                onAccepted: save.clicked()
            }
            PlainText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.renaming ? root.renaming.renameMessage : ""
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Theme.metrics.space4
                SecondaryButton {
                    text: "Cancel"
                    onClicked: root.renaming = null
                }
                PrimaryButton {
                    id: save
                    text: "Save"
                    onClicked: {
                        const runID = root.renaming.runID
                        const name = renameField.text
                        root.renaming = null
                        snapshotsModel.rename(runID, name)
                    }
                }
            }
        }
    }

    Popup {
        id: deleteDialog
        focus: true
        modal: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: Overlay.overlay
        width: 460
        padding: Theme.metrics.space7
        background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusLarge }
        onClosed: root.deleting = null
        contentItem: ColumnLayout {
            spacing: Theme.metrics.space5
            PlainText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Delete this snapshot from the history?"
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PlainText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.deleting ? root.deleting.deleteMessage : ""
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Theme.metrics.space4
                SecondaryButton {
                    text: "Cancel"
                    onClicked: root.deleting = null
                }
                PrimaryButton {
                    text: "Delete"
                    role: StatusRole.Danger
                    onClicked: {
                        const runID = root.deleting.runID
                        root.deleting = null
                        snapshotsModel.remove(runID)
                    }
                }
            }
        }
    }
}
