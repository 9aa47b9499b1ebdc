import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// A history row's time: the time the run took, the mark of a run that was interrupted on the way, and the
// help that says what the time counts. The table hands it the row's `tookCell`.
Item {
    id: cell
    property var value
    /// Not part of what the row reads out: the cell says it itself.
    readonly property string accessibleText: ""
    readonly property string took: cell.value?.text ?? ""
    readonly property string help: cell.value?.help ?? ""

    height: Theme.metrics.rowHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: cell.took
    Accessible.description: cell.help

    TableCellText {
        id: tookText
        width: cell.width - 20
        text: cell.took
    }
    // Most runs were never interrupted: the mark is made only for those that were.
    Loader {
        active: cell.value?.interrupted ?? false
        x: Math.min(Math.ceil(tookText.contentWidth) + 2, tookText.width) + Theme.metrics.space3
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: SymbolIcon { name: "pause.circle.fill"; size: 11; color: Theme.palette.warn.solid }
    }
    HoverHelp { anchors.fill: parent; help: cell.help }
}
