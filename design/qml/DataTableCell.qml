import QtQuick
import Pindrel.Design

// One cell of a DataTable: the model value of its column's role as text, or for a control column the
// table's control for that role, which gets `value` and `row` when it declares them. Text cells create
// nothing more than their text.
TableCellText {
    id: cell
    /// The column (a ColumnSpec).
    property var spec: TableKit.column({})
    property var value
    property int row: -1
    /// The control drawn in a `control` column; none draws the value as text.
    property Component control: null
    readonly property bool drawsControl: spec.kind === ColumnKind.Control && control !== null
    property Item controlItem: null
    property bool completed: false

    kind: spec.kind
    emphasis: spec.emphasis
    text: TableKit.cellText(value)
    shows: !drawsControl
    horizontalAlignment: spec.kind === ColumnKind.Numeric ? Text.AlignRight : Text.AlignLeft
    accessibleText: controlItem && controlItem.accessibleText !== undefined ? controlItem.accessibleText : text

    function rebuild() {
        if (controlItem) {
            controlItem.destroy()
            controlItem = null
        }
        if (!drawsControl)
            return
        const item = control.createObject(cell)
        if (!item)
            return
        item.y = Qt.binding(() => (cell.height - item.height) / 2)
        if (spec.kind === ColumnKind.Numeric)
            item.x = Qt.binding(() => cell.width - item.width)
        if ("value" in item)
            item.value = Qt.binding(() => cell.value)
        if ("row" in item)
            item.row = Qt.binding(() => cell.row)
        controlItem = item
    }
    onDrawsControlChanged: if (completed) rebuild()
    onControlChanged: if (completed) rebuild()
    Component.onCompleted: {
        completed = true
        rebuild()
    }
}
