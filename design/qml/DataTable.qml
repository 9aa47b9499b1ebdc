import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A whole table over a list model: the header, then one row per record, each column showing the model role
// its ColumnSpec names. Only the rows on screen exist: rows that scroll out are handed to the records that
// scroll in.
Item {
    id: root
    /// ColumnSpec values, usually from TableKit.column({ title, width, kind, role, emphasis }).
    property var columns: []
    property alias model: list.model
    property real leadingInset: 0
    /// The corner radius of the surface the table fills, so that the header's top corners follow it.
    property real topRadius: 0
    /// The selected row, -1 for none; the table only shows it, the caller sets it (e.g. from `activated`).
    property int selectedRow: -1
    property bool striped: true
    /// Controls of `control` columns by role: { state: stateCell }.
    property var controls: ({})
    /// The table's name for screen readers.
    property string accessibleName
    readonly property alias view: list
    readonly property var columnWidths: TableKit.widths(columns, width, leadingInset, Theme.metrics)
    signal activated(int row)

    implicitWidth: header.implicitWidth
    implicitHeight: header.height + Theme.metrics.rowHeight * 8
    Accessible.role: Accessible.Table
    Accessible.name: accessibleName

    DataTableHeader {
        id: header
        width: root.width
        columns: root.columns
        leadingInset: root.leadingInset
        topRadius: root.topRadius
    }
    ListView {
        id: list
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        reuseItems: true
        // Rows are made as they scroll in, never ahead: a screenful is all that exists.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: DataTableRow {
            id: tableRow
            required property int index
            required property var model
            width: ListView.view.width
            leadingInset: root.leadingInset
            isSelected: index === root.selectedRow
            isStriped: root.striped && index % 2 === 1
            onActivated: root.activated(index)

            Repeater {
                model: root.columns
                DataTableCell {
                    required property var modelData
                    required property int index
                    spec: modelData
                    width: root.columnWidths[index] ?? 0
                    value: tableRow.model[modelData.role]
                    row: tableRow.index
                    control: root.controls[modelData.role] ?? null
                }
            }
        }
    }
}
