import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's Delete, made only for the runs that offer it; the row's actions set themselves as `owner`.
IconButton {
    id: action
    property SnapshotHistoryActions owner: null
    enabled: action.owner !== null
    systemImage: "trash"
    help: SnapshotsWords.deleteRun
    onClicked: action.owner.remove(action.owner.row)
}
