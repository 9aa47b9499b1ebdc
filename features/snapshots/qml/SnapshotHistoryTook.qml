import QtQuick
import Pindrel.Snapshots

// A history row's time (SnapshotHistoryTime), read out as its time and described by what the time counts.
// The table hands it the row's `tookCell`.
SnapshotHistoryTime {
    id: cell
    Accessible.role: Accessible.StaticText
    Accessible.name: cell.took
    Accessible.description: cell.help
}
