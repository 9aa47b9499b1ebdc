import QtQuick
import Pindrel.Design

// One row of a table around the caller's cells. RowChrome draws the selected, hover and stripe backgrounds,
// the accent bar of a selected row and the separator, and emits `activated` for a click anywhere on the row,
// gaps between cells included; a control inside a cell takes its own clicks. CellsRow lays the cells out in
// a line, each giving its own width, and composes the row's spoken name from them.
CellsRow {
    Accessible.role: Accessible.Row
    Accessible.name: accessibleName
    Accessible.selected: isSelected
    Accessible.selectable: true
}
