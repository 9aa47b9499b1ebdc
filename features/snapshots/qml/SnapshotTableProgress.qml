import QtQuick
import Pindrel.Design

// The progress cell of a table's row in the run grid: the bar while the table is copied, else its progress in
// words, then the table's error when it has one. The grid hands it the row's `value`, { hasBar, fraction,
// label, error }, and the progress column's width. The error takes the column's room past the progress, and
// where the column is narrow, a part of the progress's.
Item {
    id: cell
    property var value
    property real columnWidth: 140
    readonly property bool hasBar: value?.hasBar ?? false
    readonly property real fraction: value?.fraction ?? 0
    readonly property string label: value?.label ?? ""
    readonly property string error: value?.error ?? ""
    /// The row reads out its text cells only; the bar, the label and the error speak for themselves.
    readonly property string accessibleText: ""

    width: error !== "" ? columnWidth - Theme.metrics.space5 - errorText.width : Math.max(140, columnWidth)
    height: Theme.metrics.rowHeight

    // The bar is made only for the tables being copied, a few of a long run's.
    Loader {
        anchors.left: parent.left
        anchors.right: label.left
        anchors.rightMargin: Theme.metrics.space4
        anchors.verticalCenter: parent.verticalCenter
        active: cell.hasBar
        visible: active
        source: "SnapshotTableBar.qml"
        onLoaded: (item as SnapshotTableBar).cell = cell
    }
    // One label for both: small at the bar's end, or the progress in words where there is no bar.
    PlainText {
        id: label
        x: cell.hasBar ? cell.width - width : 0
        width: cell.hasBar ? 34 : cell.width
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: cell.hasBar ? Text.AlignRight : Text.AlignLeft
        elide: cell.hasBar ? Text.ElideNone : Text.ElideRight
        text: cell.label
        font: cell.hasBar ? Theme.type.micro : Theme.type.caption
        color: Theme.palette.textTertiary
    }
    PlainText {
        id: errorText
        visible: cell.error !== ""
        x: cell.width + Theme.metrics.space5
        // Inside the column: what the progress leaves of it, and enough for a few words where it leaves little.
        width: Math.min(320, implicitWidth, Math.max(64, cell.columnWidth - 140 - Theme.metrics.space5))
        anchors.verticalCenter: parent.verticalCenter
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        text: cell.error
        font: Theme.type.caption
        color: Theme.palette.warn.onSoft
    }
}
