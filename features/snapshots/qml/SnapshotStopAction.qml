import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's Stop, made only for the runs that offer it; the row sets itself as `row` once loaded.
IconButton {
    id: action
    property SnapshotHistoryRow row: null
    enabled: action.row !== null
    systemImage: "stop.circle"
    help: SnapshotsWords.stopRun
    onClicked: action.row.snapshots.cancel(action.row.runID)
}
