import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The run view's error, in its own file so that the view makes it only while there is one; the view sets
// `model` once loaded.
Callout {
    id: error
    property SnapshotsModel model: null
    text: error.model?.error ?? ""
    role: StatusRole.Danger
}
