import QtQuick
import Pindrel.Design

// The history table's header, pinned over its rows; the list gives it its columns and width. Its own file,
// as Qt 6.4 cannot make a list's header from a component written in a bound file.
DataTableHeader {
    z: 2
    leadingInset: 0
    topRadius: Theme.metrics.radiusLarge
}
