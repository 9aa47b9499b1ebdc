import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's Stop, made only for the runs that offer it; the row's actions set themselves as `owner`.
IconButton {
    id: action
    property SnapshotHistoryActions owner: null
    enabled: action.owner !== null && action.owner.snapshots !== null
    systemImage: "stop.circle"
    help: SnapshotsWords.stopRun
    onClicked: action.owner.snapshots.cancel(action.owner.runID)
}
