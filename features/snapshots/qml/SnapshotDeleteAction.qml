import QtQuick
import Pindrel.Design

// A history row's Delete, made only for the runs that offer it; the row sets itself as `row` once loaded.
IconButton {
    id: action
    property SnapshotHistoryRow row: null
    enabled: action.row !== null
    systemImage: "trash"
    help: "Delete this run from the history"
    onClicked: action.row.remove()
}
