import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Reconciliations

// The Reconcile screen: the project's reconciliation history, or in its place the live view of one run.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""
    readonly property alias model: reconcile

    Layout.fillWidth: true
    implicitWidth: 600
    implicitHeight: reconcile.watched.present ? runLoader.implicitHeight : history.implicitHeight

    ReconcileModel {
        id: reconcile
        engine: root.engine
        project: root.project
    }

    Component.onCompleted: {
        reconcile.load()
        if (root.opening !== "")
            reconcile.watch(root.opening)
    }
    onOpeningChanged: if (root.opening !== "") reconcile.watch(root.opening)

    ReconcileHistory {
        id: history
        objectName: "history"
        width: root.width
        visible: !reconcile.watched.present
        model: reconcile
    }

    // The parts below are made from their own files while they show, so that the linter checks every
    // lookup they make; bindings go in as Qt.binding so they follow the model.
    Loader {
        id: runLoader
        width: root.width
        readonly property bool shown: reconcile.watched.present
        function follow() {
            if (shown)
                setSource("ReconciliationRunView.qml", {
                    objectName: "runView",
                    width: Qt.binding(() => runLoader.width),
                    model: reconcile,
                    run: reconcile.watched
                })
            else
                setSource("")
        }
        onShownChanged: follow()
        Component.onCompleted: follow()
        onLoaded: (item as ReconciliationRunView).back.connect(() => reconcile.stopWatching())
    }

    Loader {
        id: deleteLoader
        readonly property bool shown: reconcile.confirmingDelete
        function follow() {
            if (shown)
                setSource("DeleteReconciliationAlert.qml", {
                    parent: root.Window.contentItem,
                    title: Qt.binding(() => reconcile.deleteTitle),
                    message: Qt.binding(() => reconcile.deleteMessage)
                })
            else
                setSource("")
        }
        onShownChanged: follow()
        Component.onCompleted: follow()
        onLoaded: {
            const alert = item as DeleteReconciliationAlert
            alert.confirmed.connect(() => reconcile.confirmDelete())
            alert.cancelled.connect(() => reconcile.dismissDelete())
        }
    }
}
