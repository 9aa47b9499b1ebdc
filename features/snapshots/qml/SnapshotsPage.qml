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

    // The history, or the live view of the watched run, each made over the screen's model when shown.
    Loader {
        id: content
        anchors.fill: parent
        readonly property bool watching: snapshotsModel.watchingRun
        onWatchingChanged: show()
        Component.onCompleted: show()
        function show() {
            setSource(watching ? "SnapshotRunPage.qml" : "SnapshotHistory.qml", { model: snapshotsModel })
        }
        onLoaded: {
            const history = item as SnapshotHistory
            if (history) {
                history.newSnapshot.connect(() => root.startingSnapshot = true)
                history.renameRun.connect(run => { renameField.text = run.renameDraft; root.renaming = run })
                history.deleteRun.connect(run => root.deleting = run)
            }
            const runView = item as SnapshotRunPage
            if (runView)
                runView.back.connect(() => snapshotsModel.stopWatching())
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
        // A new sheet, and so a new wizard, for every showing.
        onVisibleChanged: {
            if (visible)
                sheetContent.setSource("NewSnapshotSheet.qml",
                                       { engine: root.engine, project: root.project, opener: snapshotsModel })
            else
                sheetContent.source = ""
        }
        contentItem: Loader {
            id: sheetContent
            onLoaded: {
                const wizard = item as NewSnapshotSheet
                wizard.dismiss.connect(() => sheet.close())
                wizard.started.connect(runID => snapshotsModel.watch(runID))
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
                text: SnapshotsWords.renameTitle
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PindrelTextField {
                id: renameField
                Layout.fillWidth: true
                prompt: root.renaming ? root.renaming.renamePlaceholder : ""
                accessibleName: SnapshotsWords.nameLabel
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
                    text: SnapshotsWords.cancel
                    onClicked: root.renaming = null
                }
                PrimaryButton {
                    id: save
                    text: SnapshotsWords.save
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
                text: SnapshotsWords.deleteQuestion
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
                    text: SnapshotsWords.cancel
                    onClicked: root.deleting = null
                }
                PrimaryButton {
                    text: SnapshotsWords.deleteAction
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
