import QtQuick
import Pindrel.Design
import Pindrel.Connections

// The health cell while a check of the server runs: a spinner and the checking line. Made only then, so
// that rows at rest build no spinner.
Row {
    spacing: Theme.metrics.space4
    Spinner {
        size: 12
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
    PlainText {
        anchors.verticalCenter: parent.verticalCenter
        text: ConnectionsWords.checking
        font: Theme.type.caption
        color: Theme.palette.textSecondary
    }
}
