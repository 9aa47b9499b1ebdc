import QtQuick
import Pindrel.Design

// The warning mark of a plan the engine warns about, with the warning as its name and tool tip.
SymbolIcon {
    id: root
    property string help

    name: "exclamationmark.triangle.fill"
    size: 11
    color: Theme.palette.warn.solid
    Accessible.ignored: false
    Accessible.role: Accessible.StaticText
    Accessible.name: root.help
    HoverHelp { anchors.fill: parent; help: root.help }
}
