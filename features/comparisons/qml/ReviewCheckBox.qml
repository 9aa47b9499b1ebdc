import QtQuick
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Comparisons

// A row's include box in the review grid, made only in the mark column's cells, which place it and set its
// width. A check box by class, so assistive technology reads it as one even after a screen reader starts
// (Qt Quick then writes each control's own role over the one set here); the model owns the state.
T.CheckBox {
    id: box
    /// The cell the box sits in, set once it is made.
    property ReviewCell line: null
    readonly property bool included: line !== null && line.included

    height: 20
    checkable: false
    checked: included
    // The name also as the box's (undrawn) text, which Qt Quick reads out over the name.
    text: line ? line.help : ""
    Accessible.role: Accessible.CheckBox
    Accessible.name: line ? line.help : ""
    Accessible.checkable: true
    Accessible.checked: included
    onClicked: if (line) line.toggle()
    contentItem: SymbolIcon {
        name: box.included ? "checkmark.square.fill" : "square"
        size: 12
        color: box.included ? Theme.palette.accent.base : Theme.palette.textTertiary
    }
    background: null
}
