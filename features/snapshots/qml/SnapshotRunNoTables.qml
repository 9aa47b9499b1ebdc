import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The grid's line for a run without tables, in its own file so that the view makes it only while the grid is
// empty.
PlainText {
    horizontalAlignment: Text.AlignHCenter
    text: SnapshotsWords.noTables
    font: Theme.type.body
    color: Theme.palette.textSecondary
}
