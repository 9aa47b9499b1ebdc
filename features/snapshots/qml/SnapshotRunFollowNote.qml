import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The run view's change-capture note, in its own file so that the view makes it only for a run that has one;
// the view sets `run` once loaded.
Callout {
    id: note
    property SnapshotRunFigures run: null
    text: note.run?.followText ?? ""
    role: note.run?.followRole ?? StatusRole.Info
}
