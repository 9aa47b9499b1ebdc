import QtQuick
import Pindrel.Design

// The progress cell of a table's row in the run grid: the bar while the table is copied, else its progress in
// words, then the table's error when it has one. The grid hands it the row's `value`, { hasBar, fraction,
// label, error }, and the progress column's width; the error takes its room from the column and runs past it.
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

    width: Math.max(140, columnWidth - (error !== "" ? errorText.width + Theme.metrics.space5 : 0))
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
        width: cell.hasBar ? 34 : undefined
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: cell.hasBar ? Text.AlignRight : Text.AlignLeft
        text: cell.label
        font: cell.hasBar ? Theme.type.micro : Theme.type.caption
        color: Theme.palette.textTertiary
    }
    PlainText {
        id: errorText
        visible: cell.error !== ""
        x: cell.width + Theme.metrics.space5
        width: Math.min(320, implicitWidth)
        anchors.verticalCenter: parent.verticalCenter
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        text: cell.error
        font: Theme.type.caption
        color: Theme.palette.warn.onSoft
    }
}
