import QtQuick
import Pindrel.Design

// A small symbol in a status colour and a short title; never wraps or truncates.
Row {
    id: root
    property string title
    property int role: StatusRole.Ok
    /// Empty: a tick for ok, a clock for every other role.
    property string systemImage: ""
    spacing: Theme.metrics.space2
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    SymbolIcon {
        name: ViewRules.featureChipSymbol(root.role, root.systemImage)
        size: 9
        color: Theme.statusColors(root.role, Theme.palette).solid
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: root.title
        textFormat: Text.PlainText
        font: Theme.type.micro
        color: Theme.palette.textSecondary
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
}
