import QtQuick
import Pindrel.Comparisons

// One run of the history, drawn by HistoryRunRow: the row reads out its cells and is a selectable row.
HistoryRunRow {
    Accessible.role: Accessible.Row
    Accessible.name: accessibleName
    Accessible.selected: isSelected
    Accessible.selectable: true
}
