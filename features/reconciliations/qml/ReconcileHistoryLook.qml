import QtQuick
import Pindrel.Design

// What every row of the history shares: where its cells fall, its row height and the fonts and colours of
// its text cells, worked out once for the table rather than in each row.
QtObject {
    /// The width of each column, as the header lays them out.
    required property var widths
    /// The width of the row's trailing action.
    required property real actionWidth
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
    /// Where the action sits when the row has no room to spare; otherwise it keeps to the trailing edge.
    readonly property real actionX: {
        let sum = 0
        for (let i = 0; i < widths.length; ++i)
            sum += widths[i]
        return Theme.metrics.space5 + sum + (widths.length + 1) * Theme.metrics.space5
    }
    readonly property font identifierFont: TableKit.cellFont(ColumnKind.Identifier, Theme.type)
    readonly property font textFont: TableKit.cellFont(ColumnKind.Text, Theme.type)
    readonly property color primaryColor: TableKit.cellColor(CellEmphasis.Primary, undefined, Theme.palette)
    readonly property color tertiaryColor: TableKit.cellColor(CellEmphasis.Tertiary, undefined, Theme.palette)
    readonly property color dangerColor: Theme.palette.danger.solid
}
