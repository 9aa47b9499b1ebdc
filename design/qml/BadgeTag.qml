import QtQuick
import Pindrel.Design

// A small rectangular tag in a status role's colours; the title keeps the case it is given.
Item {
    id: root
    property string title
    property int role: StatusRole.Neutral
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    implicitWidth: label.implicitWidth + 2 * Theme.metrics.space4
    implicitHeight: label.implicitHeight + 2 * 3
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusSmall
        color: root.colors.soft
        border.color: root.colors.border
        border.width: Theme.metrics.hairline
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        font: ViewRules.tracked(Theme.type.eyebrow, 0.5)
        color: root.colors.onSoft
        Accessible.ignored: true
    }
}
