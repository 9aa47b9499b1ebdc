import QtQuick
import Pindrel.Connections

// One saved connection in the table; ConnectionRow lays out its cells where the table's columns fall.
ConnectionRow {
    Accessible.role: Accessible.Row
    Accessible.name: accessibleName
    Accessible.selected: false
    Accessible.selectable: true
}
