import QtQuick
import Pindrel.Design

// One row of a table around the caller's cells: the selected, hover and stripe backgrounds, the accent bar
// of a selected row and the separator. A click anywhere on the row, gaps between cells included, emits
// `activated`; a control inside a cell takes its own clicks.
Rectangle {
    id: root
    property bool isSelected: false
    property bool isStriped: false
    readonly property bool hovering: pointer.hovered
    /// Empty space before the first cell, matching a header's `leadingInset`; 0 or less leaves none.
    property real leadingInset: 0
    /// The caller's cells, laid out `space5` apart; each one gives its own width.
    default property alias content: cells.data
    /// What a screen reader says for the row: by default the texts of its cells (each cell's
    /// `accessibleText`), composed only while a screen reader listens.
    property string accessibleName: TableKit.accessibilityActive ? TableKit.rowAccessibleName(cellTexts()) : ""
    signal activated()

    function cellTexts() {
        const texts = []
        for (let i = 0; i < cells.children.length; ++i) {
            const cell = cells.children[i]
            if (cell.visible && cell.accessibleText !== undefined)
                texts.push(cell.accessibleText)
        }
        return texts
    }

    implicitWidth: cells.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: Theme.metrics.rowHeight
    height: Theme.metrics.rowHeight
    color: TableKit.rowBackground(isSelected, hovering, isStriped, Theme.palette)

    Accessible.role: Accessible.Row
    Accessible.name: accessibleName
    Accessible.selected: isSelected
    Accessible.selectable: true

    HoverHandler {
        id: pointer
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.activated()
    }
    Row {
        id: cells
        x: Theme.metrics.space5
        height: parent.height
        spacing: Theme.metrics.space5
        leftPadding: root.leadingInset > 0 ? root.leadingInset + Theme.metrics.space5 : 0
    }
    Rectangle {
        visible: root.isSelected
        width: 2
        height: parent.height
        color: Theme.palette.accent.base
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.palette.hairline
        opacity: 0.6
    }
}
