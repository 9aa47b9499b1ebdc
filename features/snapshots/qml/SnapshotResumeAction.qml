import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's Resume, made only for the runs that offer it; the row sets itself as `row` once loaded.
IconButton {
    id: action
    property SnapshotHistoryRow row: null
    enabled: action.row !== null && action.row.snapshots.resuming === ""
    systemImage: "play.circle"
    help: SnapshotsWords.resumeRun
    onClicked: action.row.snapshots.resume(action.row.runID)
}
