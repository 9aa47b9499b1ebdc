import QtQuick
import Pindrel.Design
import Pindrel.Comparisons

// What the history's table says while it has no run to show. Its own file, so that the history makes it only
// while its list is empty.
PlainText {
    property CompareModel model
    horizontalAlignment: Text.AlignHCenter
    text: model ? ComparisonsWords.historyPlaceholder(model.loading, model.runsLoaded) : ""
    font: Theme.type.body
    color: Theme.palette.textSecondary
}
