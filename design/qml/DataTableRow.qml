import QtQuick
import Pindrel.Design

// One row of a table around the caller's cells. RowChrome draws the selected, hover and stripe backgrounds,
// the accent bar of a selected row and the separator, and emits `activated` for a click anywhere on the row,
// gaps between cells included; a control inside a cell takes its own clicks.
RowChrome {
    id: root
    /// Empty space before the first cell, matching a header's `leadingInset`; 0 or less leaves none.
    property real leadingInset: 0
    /// The caller's cells, laid out `space5` apart; each one gives its own width.
    default property alias content: cells.data
    /// What a screen reader says for the row: by default the texts of its cells (each cell's
    /// `accessibleText`), composed only while a screen reader listens.
    property string accessibleName: TableKit.accessibilityActive ? TableKit.rowAccessibleName(cellTexts()) : ""

    function cellTexts() {
        const texts = []
        for (let i = 0; i < cells.children.length; ++i) {
            const cell = cells.children[i]
            if (cell.visible && cell.accessibleText !== undefined)
                texts.push(cell.accessibleText)
        }
        return texts
    }

    implicitWidth: cells.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: Theme.metrics.rowHeight
    height: Theme.metrics.rowHeight

    Accessible.role: Accessible.Row
    Accessible.name: accessibleName
    Accessible.selected: isSelected
    Accessible.selectable: true

    Row {
        id: cells
        x: Theme.metrics.space5
        height: parent.height
        spacing: Theme.metrics.space5
        leftPadding: root.leadingInset > 0 ? root.leadingInset + Theme.metrics.space5 : 0
    }
}
