pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A whole table over a list model: the header, then one row per record, each column showing the model role
// its ColumnSpec names. Only the rows on screen exist: rows that scroll out are handed to the records that
// scroll in. The rows and their cells are laid out by the table in C++ (RecordTable, RecordRow).
RecordTable {
    id: root
    /// The corner radius of the surface the table fills, so that the header's top corners follow it.
    property real topRadius: 0
    /// The table's name for screen readers.
    property string accessibleName
    readonly property alias view: list

    implicitWidth: titles.implicitWidth
    implicitHeight: header.height + Theme.metrics.rowHeight * 8
    Accessible.role: Accessible.Table
    Accessible.name: accessibleName

    // The header bar, drawn as DataTableHeader draws it; its titles are laid out from the table's columns in C++.
    Rectangle {
        id: header
        width: root.width
        height: Theme.metrics.headerHeight
        color: Theme.palette.panelRaised
        radius: root.topRadius

        Rectangle {
            visible: root.topRadius > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height - root.topRadius
            color: header.color
        }
        RecordTableHeader {
            id: titles
            anchors.fill: parent
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.palette.hairline
        }
    }
    ListView {
        id: list
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: root.model
        clip: true
        reuseItems: true
        // Rows are made as they scroll in: a screenful is all that exists, and one more row where rows hold
        // controls that Tab stops at, so that Tab reaches the row after the last in view.
        cacheBuffer: root.rowsTakeTab ? Theme.metrics.rowHeight : 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        RevealFocus { list: list }

        // A row finds this table itself and names itself to screen readers (a selectable Row named by its
        // cells) once one listens: its document holds no binding.
        delegate: RecordRow {}
    }
}
