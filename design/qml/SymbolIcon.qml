import QtQuick
import Pindrel.Design

// A symbol name drawn as its Material Icons glyph, at the size of a system-font symbol of `size` points.
Text {
    id: root
    property string name
    property real size: 12
    font.family: Symbols.family
    font.pixelSize: Math.round(Symbols.pixelSize(size))
    text: name === "" ? "" : Symbols.glyph(name)
    textFormat: Text.PlainText
    color: Theme.palette.textPrimary
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    Accessible.ignored: true
}
