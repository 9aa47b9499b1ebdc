import QtQuick
import Pindrel.Design

// The state cell of a table's row in the run grid: the state's pill. The grid hands it the row's `value`,
// { title, role }. The row reads out its text cells only; the pill speaks for itself.
StatusPill {
    property var value
    readonly property string accessibleText: ""
    title: value?.title ?? ""
    role: value?.role ?? StatusRole.Neutral
}
