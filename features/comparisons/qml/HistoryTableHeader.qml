import QtQuick
import Pindrel.Design
import Pindrel.Comparisons

// The history table's header, pinned over its rows: the kit's bar with the titles placed from the table's one
// layout, as the rows place their cells. The list gives it its width and that layout. Its own file, as Qt 6.4
// cannot make a list's header from a component written in a bound file.
DataTableHeader {
    id: header
    property HistoryLayout layout
    z: 2
    leadingInset: 0
    topRadius: Theme.metrics.radiusLarge

    HistoryTitles {
        anchors.fill: parent
        layout: header.layout
    }
}
