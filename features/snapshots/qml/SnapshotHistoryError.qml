import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// The history's failure, made only while there is one.
Callout {
    property SnapshotsModel model: null
    text: model?.error ?? ""
    role: StatusRole.Danger
}
