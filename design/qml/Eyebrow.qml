import QtQuick
import Pindrel.Design

// A small group label: the eyebrow size, 0.8 points of tracking, shown in capitals, tertiary text unless
// a colour is given.
Text {
    // Measured in its first layout, as PlainText is.
    readonly property real naturalWidth: implicitWidth
    font: Theme.eyebrowFont
    color: Theme.palette.textTertiary
    textFormat: Text.PlainText
}
