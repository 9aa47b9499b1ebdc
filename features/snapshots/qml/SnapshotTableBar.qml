import QtQuick
import Pindrel.Design

// A table's progress bar, made only for the tables being copied; the progress cell sets itself as `cell` once
// loaded.
ProgressBar {
    property SnapshotTableProgress cell: null
    fraction: cell ? cell.fraction : 0
    Accessible.name: cell ? cell.label : ""
}
