import QtQuick
import Pindrel.Design

// A capsule with a symbol, a count and a label; a zero count of any role but ok draws in the neutral colours.
Item {
    id: root
    property double count: 0
    property string label
    property int role: StatusRole.Neutral
    property string systemImage
    readonly property int drawnRole: ViewRules.countPillRole(count, role)
    readonly property var colors: Theme.statusColors(drawnRole, Theme.palette)
    readonly property string countText: ViewRules.countText(count)
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space3
    Accessible.role: Accessible.StaticText
    Accessible.name: countText + " " + label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.colors.soft
        border.color: root.colors.border
        border.width: Theme.metrics.hairline
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.metrics.space3
        SymbolIcon {
            name: root.systemImage
            size: 10
            font.weight: Font.DemiBold
            color: root.colors.solid
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.countText
            textFormat: Text.PlainText
            font: ViewRules.weighted(Theme.type.numeric, Font.DemiBold)
            color: root.colors.onSoft
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
        Text {
            text: root.label
            textFormat: Text.PlainText
            font: Theme.type.micro
            color: root.colors.onSoft
            opacity: 0.85
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
}
