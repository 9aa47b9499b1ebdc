import QtQuick
import QtQuick.Controls
import Pindrel.Design

// One cell of the review grid: the row's include box, or a value in the monospaced face, a differing value
// marked on a soft warn fill. The row's rule runs along its bottom; an excluded row is drawn faint.
Item {
    id: cellRoot
    required property Item grid
    required property int row
    required property string display
    required property string cell
    required property bool differs
    required property bool included
    readonly property bool mark: cell === "mark"
    readonly property string help: !mark ? display
        : included ? "This row will be written to the target." : "This row will be left exactly as it is."

    implicitHeight: Math.max(20, label.implicitHeight + 4) + 2 * Theme.metrics.space3
    opacity: included ? 1 : 0.4

    Rectangle {
        visible: cellRoot.differs
        width: (cellRoot.cell === "key" ? cellRoot.grid.keyWidth : cellRoot.grid.sideWidth) - Theme.metrics.space3
        height: label.implicitHeight + 4
        anchors.verticalCenter: parent.verticalCenter
        radius: 3
        color: cellRoot.grid.warn.soft
    }
    PlainText {
        id: label
        visible: !cellRoot.mark
        x: Theme.metrics.space3
        width: (cellRoot.cell === "key" ? cellRoot.grid.keyWidth : cellRoot.grid.sideWidth) - 3 * Theme.metrics.space3
        anchors.verticalCenter: parent.verticalCenter
        text: cellRoot.display
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.type.mono
        color: !cellRoot.differs ? Theme.palette.textSecondary
             : (cellRoot.cell === "target" ? cellRoot.grid.warn.onSoft : Theme.palette.textPrimary)
    }
    Loader {
        x: cellRoot.grid.inset
        anchors.verticalCenter: parent.verticalCenter
        active: cellRoot.mark
        sourceComponent: cellRoot.grid.checkBox
        property Item cellItem: cellRoot
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.metrics.hairline
        color: Theme.palette.hairline
    }
}
