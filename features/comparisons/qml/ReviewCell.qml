import QtQuick
import Pindrel.Design
import Pindrel.Comparisons

// One cell of the review grid: the row's include box, or a value in the monospaced face, a differing value
// marked on a soft warn fill. The row's rule runs along its bottom; an excluded row is drawn faint.
Item {
    id: cellRoot
    required property RowReviewModel review
    required property real checkWidth
    required property real keyWidth
    required property real sideWidth
    required property real inset
    /// The warn role's colours.
    required property var warn
    required property int row
    required property string display
    required property string cell
    required property bool differs
    required property bool included
    readonly property bool mark: cell === "mark"
    readonly property string help: mark ? ComparisonsWords.includeHelp(included) : display

    implicitHeight: Math.max(20, label.implicitHeight + 4) + 2 * Theme.metrics.space3
    opacity: included ? 1 : 0.4

    Rectangle {
        visible: cellRoot.differs
        width: (cellRoot.cell === "key" ? cellRoot.keyWidth : cellRoot.sideWidth) - Theme.metrics.space3
        height: label.implicitHeight + 4
        anchors.verticalCenter: parent.verticalCenter
        radius: 3
        color: cellRoot.warn.soft
    }
    PlainText {
        id: label
        visible: !cellRoot.mark
        x: Theme.metrics.space3
        width: (cellRoot.cell === "key" ? cellRoot.keyWidth : cellRoot.sideWidth) - 3 * Theme.metrics.space3
        anchors.verticalCenter: parent.verticalCenter
        text: cellRoot.display
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.type.mono
        color: !cellRoot.differs ? Theme.palette.textSecondary
             : (cellRoot.cell === "target" ? cellRoot.warn.onSoft : Theme.palette.textPrimary)
    }
    // The include box, made only in the mark column's cells.
    Loader {
        x: cellRoot.inset
        anchors.verticalCenter: parent.verticalCenter
        source: cellRoot.mark ? "ReviewCheckBox.qml" : ""
        onLoaded: (item as ReviewCheckBox).line = cellRoot
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.metrics.hairline
        color: Theme.palette.hairline
    }
}
