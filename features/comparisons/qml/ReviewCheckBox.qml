import QtQuick
import QtQuick.Templates as T
import Pindrel.Comparisons

// A row's include box in the review grid, made only in the mark column's cells, which place it, write its
// state and draw its symbol: the box itself holds no item and no binding. A check box by class, so assistive
// technology reads it as one even after a screen reader starts (Qt Quick then writes each control's own role
// over the one set here); the model owns the state.
T.CheckBox {
    /// The cell the box sits in, set by the cell that takes it.
    property ReviewCell line: null

    height: 20
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    background: null
}
