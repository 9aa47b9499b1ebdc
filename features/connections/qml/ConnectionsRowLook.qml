import QtQuick
import Pindrel.Design

// What every row of the connections table shares: where its cells fall, its height and the fonts and
// colours of its text cells, worked out once for the table rather than in each row.
QtObject {
    /// The width of each column, as the header lays them out.
    required property var widths
    required property real rowHeight

    /// Where each column's cells start: after the row's margin, a gap between columns.
    readonly property var cellX: {
        const starts = []
        let x = Theme.metrics.space5
        for (let i = 0; i < widths.length; ++i) {
            starts.push(x)
            x += widths[i] + Theme.metrics.space5
        }
        return starts
    }
    readonly property font textFont: TableKit.cellFont(ColumnKind.Text, Theme.type)
    readonly property font identifierFont: TableKit.cellFont(ColumnKind.Identifier, Theme.type)
    readonly property color primaryColor: TableKit.cellColor(CellEmphasis.Primary, undefined, Theme.palette)
    readonly property color secondaryColor: TableKit.cellColor(CellEmphasis.Secondary, undefined, Theme.palette)
    readonly property font mismatchFont: Theme.type.monoSmall
    readonly property color mismatchColor: Theme.statusColors(StatusRole.Warn, Theme.palette).onSoft
    /// The health cell: the detail after the pill (a time, or a remark), and the room between them.
    readonly property font detailFont: Theme.type.numeric
    readonly property font remarkFont: Theme.type.caption
    readonly property color detailColor: Theme.palette.textTertiary
    readonly property real healthGap: Theme.metrics.space4
}
