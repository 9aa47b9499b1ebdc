import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// The frame three banners share: an icon, a column of texts and controls, and an optional trailing
// control, on the soft fill of a status role with its border.
Item {
    id: root
    property int role: StatusRole.Info
    property string systemImage
    property real iconSize: 14
    property real spacerMinimum: 0
    default property alias content: column.data
    property alias trailing: trailingSlot.data
    property alias spacing: column.spacing

    readonly property var colors: Theme.statusColors(role, Theme.palette)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space5
    Accessible.role: Accessible.AlertMessage

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: root.colors.soft
        border.color: root.colors.border
        border.width: Theme.metrics.hairline
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space5
        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: root.systemImage
            size: root.iconSize
            color: root.colors.solid
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
        Item { Layout.minimumWidth: root.spacerMinimum; Layout.preferredWidth: root.spacerMinimum }
        RowLayout {
            id: trailingSlot
            Layout.alignment: Qt.AlignTop
            visible: children.length > 0
        }
    }
}
