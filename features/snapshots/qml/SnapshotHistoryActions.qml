import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's actions: rename, and those its run's state offers (resume, stop, delete); the ones it does
// not offer are not made at all. The table hands it the row's `actionsCell` and the row's index.
Row {
    id: actions
    property var value
    property int row: -1
    property SnapshotsModel snapshots: null
    /// Not part of what the row reads out: each action names itself.
    readonly property string accessibleText: ""
    readonly property string runID: actions.value?.runID ?? ""
    signal rename(int row)
    signal remove(int row)

    spacing: Theme.metrics.space2
    Loader {
        active: actions.value?.resume ?? false
        visible: active
        source: "SnapshotResumeAction.qml"
        onLoaded: (item as SnapshotResumeAction).owner = actions
    }
    Loader {
        active: actions.value?.stop ?? false
        visible: active
        source: "SnapshotStopAction.qml"
        onLoaded: (item as SnapshotStopAction).owner = actions
    }
    IconButton {
        systemImage: "pencil"
        help: SnapshotsWords.renameRun
        onClicked: actions.rename(actions.row)
    }
    Loader {
        active: actions.value?.remove ?? false
        visible: active
        source: "SnapshotDeleteAction.qml"
        onLoaded: (item as SnapshotDeleteAction).owner = actions
    }
}
