import QtQuick
import Pindrel.Design
import Pindrel.Connections

// One connection's health in the table: checking, connected, last seen, unreachable or not checked. The
// checking line is made only while a check runs, and the pill's tip when the pointer first rests on it.
Item {
    id: root
    required property string title
    required property int role
    required property string symbol
    required property string detail
    required property string help
    /// The detail is a remark rather than a time.
    required property bool remark
    required property bool busy
    readonly property string accessibleText: busy ? ConnectionsText.checking
                                                  : detail !== "" ? title + ", " + detail : title

    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.busy
        visible: active
        source: "HealthChecking.qml"
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space4
        visible: !root.busy
        StatusPill {
            anchors.verticalCenter: parent.verticalCenter
            title: root.title
            role: root.role
            systemImage: root.symbol
            showsDot: true
            Accessible.description: root.help
            HoverHelp { anchors.fill: parent; help: root.help }
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root.detail
            font: root.remark ? Theme.type.caption : Theme.type.numeric
            color: Theme.palette.textTertiary
        }
    }
}
