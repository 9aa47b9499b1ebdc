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

    Loader {
        id: runLoader
        width: root.width
        active: reconcile.watched.present
        sourceComponent: ReconciliationRunView {
            objectName: "runView"
            width: runLoader.width
            model: reconcile
            run: reconcile.watched
            onBack: reconcile.stopWatching()
        }
    }

    Loader {
        active: reconcile.confirmingDelete
        sourceComponent: DeleteReconciliationAlert {
            parent: root.Window.contentItem
            title: reconcile.deleteTitle
            message: reconcile.deleteMessage
            onConfirmed: reconcile.confirmDelete()
            onCancelled: reconcile.dismissDelete()
        }
    }
}
