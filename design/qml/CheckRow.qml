import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One line of a checklist: a tick or an exclamation mark in the role's colour, a title and an optional detail.
Item {
    id: root
    property string title
    /// Unset (undefined) shows no detail line; an empty text still shows an (empty) line.
    property var detail: undefined
    property int role: StatusRole.Ok
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    readonly property bool hasDetail: detail !== undefined && detail !== null

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space3
    Layout.fillWidth: true

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.metrics.space5

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            name: ViewRules.checkRowSymbol(root.role)
            size: 13
            color: root.colors.solid
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 1
            PlainText {
                Layout.fillWidth: true
                text: root.title
                font: Theme.type.body
                color: Theme.palette.textPrimary
                wrapMode: Text.Wrap
            }
            PlainText {
                objectName: "detail"
                visible: root.hasDetail
                Layout.fillWidth: true
                text: root.hasDetail ? root.detail : ""
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
