import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The run view's Stop, in its own file so that the view makes it only for a run that offers it; the view sets
// `model` and `run` once loaded.
SecondaryButton {
    id: stop
    property SnapshotsModel model: null
    property SnapshotRunFigures run: null
    text: SnapshotsWords.stop
    systemImage: "stop.fill"
    onClicked: if (stop.model && stop.run) stop.model.cancel(stop.run.runID)
}
