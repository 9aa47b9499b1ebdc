import QtQuick
import Pindrel.Design

// The header bar of a table: one title per column, laid out by the rule the rows use, so that cells framed
// to the same widths line up under their titles.
Rectangle {
    id: root
    /// A list of ColumnSpec values, drawn in order.
    property var columns: []
    /// Empty space before the first column; 0 or less leaves none.
    property real leadingInset: 0
    /// Rounds the bar's top corners to sit flush in a rounded surface; 0 keeps them square.
    property real topRadius: 0
    readonly property var columnWidths: TableKit.widths(columns, width, leadingInset, Theme.metrics)

    implicitWidth: titles.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: Theme.metrics.headerHeight
    height: Theme.metrics.headerHeight
    color: Theme.palette.panelRaised
    radius: topRadius

    Rectangle {
        visible: root.topRadius > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height - root.topRadius
        color: root.color
    }

    HeaderTitles {
        id: titles
        x: Theme.metrics.space5
        height: parent.height
        columns: root.columns
        widths: root.columnWidths
        leadingInset: root.leadingInset
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.palette.hairline
    }
}
