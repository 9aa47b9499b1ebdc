import QtQuick
import Pindrel.Design

// The soft halo behind a StatusDot, in its own file so that the dot can make it on demand and still reach
// its owner by a typed property.
SoftShadow {
    property StatusDot owner
    readonly property real across: (owner?.size ?? 0) * 2.4
    objectName: "halo"
    width: across
    height: across
    cornerRadius: width / 2
    blur: (owner?.size ?? 0) * 0.6
    color: owner ? Theme.opacity(owner.solid, ViewRules.haloOpacity(Theme.dark)) : "transparent"
}
