import QtQuick
import Pindrel.Design

// A small group label: the eyebrow size, 0.8 points of tracking, shown in capitals, tertiary text unless
// a colour is given.
Text {
    font: Theme.eyebrowFont
    color: Theme.palette.textTertiary
    textFormat: Text.PlainText
}
