import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The run view's Resume, in its own file so that the view makes it only for a run that offers it; the view
// sets `model` and `run` once loaded.
PrimaryButton {
    id: resume
    property SnapshotsModel model: null
    property SnapshotRunFigures run: null
    enabled: resume.model !== null && resume.model.resuming === ""
    text: SnapshotsWords.resume
    systemImage: "play.fill"
    onClicked: if (resume.model && resume.run) resume.model.resume(resume.run.runID)
}
