import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// Said while the project has no connection to copy between; made only then.
Callout {
    text: SnapshotsWords.noConnections
    role: StatusRole.Info
}
