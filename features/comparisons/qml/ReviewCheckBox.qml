import QtQuick
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Comparisons

// A row's include box in the review grid, made only in the mark column's cells, which place it and write its
// state and its symbol's glyph and colour: the box holds no binding that a handed-on cell would run again.
// A check box by class, so assistive technology reads it as one even after a screen reader starts (Qt Quick
// then writes each control's own role over the one set here); the model owns the state.
T.CheckBox {
    /// The cell the box sits in, set by the cell that takes it.
    property ReviewCell line: null

    height: 20
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    contentItem: Text {
        font.family: Symbols.family
        font.pixelSize: Math.round(Symbols.pixelSize(12))
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }
    background: null
}
