import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Comparisons

// The Compare screen: the history of the project's comparisons, or the view of the one being watched.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""
    /// The run id whose delete confirmation is shown ("" for none).
    property string deleting: ""
    readonly property alias model: compare

    implicitWidth: 844
    implicitHeight: 720

    CompareModel {
        id: compare
        engine: root.engine
        project: root.project
        // A reconciliation started from the run view goes to the reconciliations screen once: the value
        // is cleared before the shell is told.
        onOpenedReconciliationChanged: {
            const id = compare.openedReconciliation
            if (id === "")
                return
            compare.clearOpenedReconciliation()
            root.host.openRepair(id)
        }
    }

    Component.onCompleted: {
        showView()
        compare.load()
        if (root.opening !== "")
            compare.watch(root.opening)
    }
    onOpeningChanged: if (root.opening !== "") compare.watch(root.opening)

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: content
            width: scroller.width
            // The history scrolls its own rows; the run view scrolls as a whole.
            height: compare.watchingRun ? (item ? (item as Item).implicitHeight : 0) : scroller.height
        }
    }

    // Each view is made when it is shown: the run view while a run is watched, else the history.
    readonly property bool showingRun: compare.watchingRun
    onShowingRunChanged: showView()
    function showView() {
        if (showingRun)
            content.setSource(Qt.resolvedUrl("ComparisonRunView.qml"), { model: compare, engine: root.engine })
        else
            content.setSource(Qt.resolvedUrl("ComparisonHistoryView.qml"), { model: compare })
    }
    Connections {
        target: content.item as ComparisonHistoryView
        function onNewComparison() { wizard.open() }
        function onDeleteRequested(runID: string) {
            root.deleting = runID
            deleteConfirmation.open()
        }
    }

    ComparisonSheet {
        id: wizard
        preferredWidth: 920
        preferredHeight: 640
        sheet: "NewComparisonSheet.qml"
        sheetProperties: ({ model: compare })
    }

    Dialog {
        id: deleteConfirmation
        title: ComparisonsWords.deleteTitle
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(480, root.width - 2 * Theme.metrics.space7)
        closePolicy: Popup.CloseOnEscape
        onClosed: root.deleting = ""
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusLarge
        }
        header: PlainText {
            padding: Theme.metrics.space6
            text: deleteConfirmation.title
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
        }
        contentItem: PlainText {
            text: ComparisonsWords.deleteBody
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.WordWrap
        }
        footer: RowLayout {
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                Layout.bottomMargin: Theme.metrics.space6
                text: ComparisonsWords.cancel
                onClicked: deleteConfirmation.close()
            }
            PrimaryButton {
                Layout.bottomMargin: Theme.metrics.space6
                Layout.rightMargin: Theme.metrics.space6
                role: StatusRole.Danger
                text: ComparisonsWords.deleteAction
                onClicked: {
                    const id = root.deleting
                    deleteConfirmation.close()
                    compare.deleteRun(id)
                }
            }
        }
    }
}
