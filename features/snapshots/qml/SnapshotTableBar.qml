import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A table's progress bar with its label, made only for the tables being copied; the progress cell sets itself
// as `cell` once loaded.
RowLayout {
    id: bar
    property SnapshotTableProgress cell: null
    spacing: Theme.metrics.space4
    ProgressBar {
        Layout.fillWidth: true
        fraction: bar.cell ? bar.cell.fraction : 0
        Accessible.name: bar.cell ? bar.cell.label : ""
    }
    PlainText {
        Layout.preferredWidth: 34
        horizontalAlignment: Text.AlignRight
        text: bar.cell ? bar.cell.label : ""
        font: Theme.type.micro
        color: Theme.palette.textTertiary
    }
}
