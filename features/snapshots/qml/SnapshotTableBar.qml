import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A table row's progress bar with its label, made only for the tables being copied; the row sets itself
// as `row` once loaded.
RowLayout {
    id: bar
    property SnapshotTableRow row: null
    spacing: Theme.metrics.space4
    ProgressBar {
        Layout.fillWidth: true
        fraction: bar.row ? bar.row.fraction : 0
        Accessible.name: bar.row ? bar.row.progressLabel : ""
    }
    PlainText {
        Layout.preferredWidth: 34
        horizontalAlignment: Text.AlignRight
        text: bar.row ? bar.row.progressLabel : ""
        font: Theme.type.micro
        color: Theme.palette.textTertiary
    }
}
