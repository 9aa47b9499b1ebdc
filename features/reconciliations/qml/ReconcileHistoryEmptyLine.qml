import QtQuick
import Pindrel.Design
import Pindrel.Reconciliations

// What the history's table says while it has no run to show. Its own file, so that the history makes it only
// while its list is empty.
PlainText {
    property ReconcileModel model
    topPadding: Theme.metrics.space8
    bottomPadding: Theme.metrics.space8
    horizontalAlignment: Text.AlignHCenter
    text: model ? model.emptyLine : ""
    font: Theme.type.body
    color: Theme.palette.textSecondary
}
