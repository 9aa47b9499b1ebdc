import QtQuick
import Pindrel.Design
import Pindrel.Connections

// One saved connection in the table; ConnectionRow lays out its cells where the table's columns fall.
ConnectionRow {
    id: row
    Accessible.role: Accessible.Row
    Accessible.name: TableKit.accessibilityActive
                     ? TableKit.rowAccessibleName([row.name, row.serverRole, row.engine, row.address, row.healthText])
                     : ""
    Accessible.selected: false
    Accessible.selectable: true
}
