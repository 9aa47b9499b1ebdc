import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's Resume, made only for the runs that offer it; the row's actions set themselves as `owner`.
IconButton {
    id: action
    property SnapshotHistoryActions owner: null
    enabled: action.owner !== null && action.owner.snapshots !== null && action.owner.snapshots.resuming === ""
    systemImage: "play.circle"
    help: SnapshotsWords.resumeRun
    onClicked: action.owner.snapshots.resume(action.owner.runID)
}
