import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Connections

// One connection's health in the table: checking, connected, last seen, unreachable or not checked.
Item {
    id: root
    /// The table row: healthTitle, healthRole, healthSymbol, healthDetail, healthHelp, busy.
    required property var row
    readonly property bool busy: row?.busy ?? false
    property string accessibleText: busy ? ConnectionsText.checking
                                         : (row?.healthDetail ?? "") !== "" ? row.healthTitle + ", " + row.healthDetail
                                                                   : row?.healthTitle ?? ""

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space4
        visible: root.busy
        Spinner {
            size: 12
            anchors.verticalCenter: parent.verticalCenter
            running: root.busy
            Accessible.ignored: true
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: ConnectionsText.checking
            font: Theme.type.caption
            color: Theme.palette.textSecondary
        }
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space4
        visible: !root.busy
        StatusPill {
            id: pill
            anchors.verticalCenter: parent.verticalCenter
            title: root.row?.healthTitle ?? ""
            role: root.row?.healthRole ?? StatusRole.Neutral
            systemImage: root.row?.healthSymbol ?? ""
            showsDot: true
            Accessible.description: root.row?.healthHelp ?? ""
            HoverHandler { id: pillHover }
            ToolTip.visible: pillHover.hovered && (root.row?.healthHelp ?? "") !== ""
            ToolTip.text: root.row?.healthHelp ?? ""
            ToolTip.delay: 600
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root.row?.healthDetail ?? ""
            font: root.row?.healthRemark ? Theme.type.caption : Theme.type.numeric
            color: Theme.palette.textTertiary
        }
    }
}
