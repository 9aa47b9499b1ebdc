import QtQuick
import Pindrel.Design

// Where the history's cells fall and how their texts look, worked out once for the whole table: every row
// reads these and works none of them out itself. Columns sit `space5` apart after a `space5` margin, as the
// header lays out its titles.
QtObject {
    id: root
    required property var columns
    property real width
    readonly property var widths: TableKit.widths(columns, width, 0, Theme.metrics)
    readonly property var lefts: {
        const gap = Theme.metrics.space5
        const out = []
        let x = gap
        for (let i = 0; i < root.widths.length; ++i) {
            out.push(x)
            x += root.widths[i] + gap
        }
        return out
    }
    readonly property font nameFont: TableKit.cellFont(ColumnKind.Identifier, Theme.type)
    readonly property font textFont: TableKit.cellFont(ColumnKind.Text, Theme.type)
    readonly property color textColor: TableKit.cellColor(CellEmphasis.Primary, undefined, Theme.palette)
}
