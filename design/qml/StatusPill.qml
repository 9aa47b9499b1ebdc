import QtQuick
import Pindrel.Design

// A capsule in a status role's colours: a leading symbol or dot, then the title. Never truncates. Lists
// repeat it on every row, so it is drawn from as few items as it shows.
Rectangle {
    id: root
    property string title
    property int role: StatusRole.Neutral
    property string systemImage: ""
    property bool showsDot: true
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space4
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space2
    radius: height / 2
    color: colors.soft
    border.color: colors.border
    border.width: Theme.metrics.hairline
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.metrics.space3
        Loader {
            active: root.systemImage !== ""
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            source: "StatusPillSymbol.qml"
            onLoaded: (item as StatusPillSymbol).owner = root
        }
        Rectangle {
            visible: root.systemImage === "" && root.showsDot
            width: 6
            height: 6
            radius: 3
            color: root.colors.solid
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
