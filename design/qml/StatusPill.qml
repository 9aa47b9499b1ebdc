import QtQuick
import Pindrel.Design

// A capsule in a status role's colours: a leading symbol or dot, then the title. Never truncates.
Item {
    id: root
    property string title
    property int role: StatusRole.Neutral
    property string systemImage: ""
    property bool showsDot: true
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space4
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space2
    Accessible.role: Accessible.StaticText
    Accessible.name: title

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
            visible: root.systemImage !== ""
            name: root.systemImage
            size: 9
            font.bold: true
            color: root.colors.solid
            anchors.verticalCenter: parent.verticalCenter
        }
        StatusDot {
            visible: root.systemImage === "" && root.showsDot
            role: root.role
            size: 6
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.title
            textFormat: Text.PlainText
            font: Theme.type.micro
            color: root.colors.onSoft
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
}
