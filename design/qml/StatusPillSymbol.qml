import QtQuick
import Pindrel.Design

// The leading symbol of a StatusPill, in its own file so that the pill can make it on demand and still reach
// its owner by a typed property.
SymbolIcon {
    property StatusPill owner
    name: owner?.systemImage ?? ""
    size: 9
    font.bold: true
    color: owner ? owner.colors.solid : "transparent"
}
