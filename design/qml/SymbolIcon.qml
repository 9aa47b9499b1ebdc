import QtQuick
import Pindrel.Design

// A symbol name drawn as its Material Icons glyph, at the size of a system-font symbol of `size` points.
// Decoration: a Text with no `Accessible` of its own is left out of what a screen reader reads, now or once
// one starts, so the icon sets none (any `Accessible.*` would make the object with every icon, reader or not).
Text {
    id: root
    property string name
    property real size: 12
    // Measured in its first layout, as PlainText is.
    readonly property real naturalWidth: implicitWidth
    font.family: Symbols.family
    font.pixelSize: Math.round(Symbols.pixelSize(size))
    text: name === "" ? "" : Symbols.glyph(name)
    textFormat: Text.PlainText
    color: Theme.palette.textPrimary
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
}
