import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One weighted part of a score: its label and score, a bar coloured by the score, and its detail line.
ColumnLayout {
    id: bar
    /// {key, label, scoreText, fraction, role, line}
    property var component
    spacing: Theme.metrics.space3
    Layout.fillWidth: true
    Accessible.role: Accessible.StaticText
    Accessible.name: component.label + " " + component.scoreText + ", " + component.line

    RowLayout {
        Layout.fillWidth: true
        PlainText { text: bar.component.label; font: Theme.type.bodyStrong; color: Theme.palette.textPrimary; Accessible.ignored: true }
        Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.space4 }
        PlainText { text: bar.component.scoreText; font: Theme.type.numeric; color: Theme.palette.textPrimary; Accessible.ignored: true }
    }
    ProgressBar {
        fraction: bar.component.fraction
        role: bar.component.role
        Accessible.ignored: true
    }
    PlainText {
        Layout.fillWidth: true
        text: bar.component.line
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
