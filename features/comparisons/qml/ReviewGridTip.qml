import Pindrel.Design

// The review grid's one tool tip, in its own file so that the grid makes it only when the pointer first
// rests on a cell.
PlainToolTip {
    parent: null
}
