import QtQuick
import Pindrel.Design

// A history row's Stop, made only for the runs that offer it; the row sets itself as `row` once loaded.
IconButton {
    id: action
    property SnapshotHistoryRow row: null
    enabled: action.row !== null
    systemImage: "stop.circle"
    help: "Stop this run"
    onClicked: action.row.snapshots.cancel(action.row.runID)
}
