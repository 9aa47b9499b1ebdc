import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The run view's overall progress in words, in its own file so that the view makes it only for a run without
// an estimate, in place of the bar.
PlainText {
    wrapMode: Text.Wrap
    text: SnapshotsWords.noEstimate
    font: Theme.type.caption
    color: Theme.palette.textTertiary
}
