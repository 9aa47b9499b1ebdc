import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// What the history's table says while it has no run to show, in its own file so that the history makes it only
// while its list is empty.
PlainText {
    property SnapshotsModel model
    horizontalAlignment: Text.AlignHCenter
    text: model && model.loading ? SnapshotsWords.loading : SnapshotsWords.noRuns
    font: Theme.type.body
    color: Theme.palette.textSecondary
}
