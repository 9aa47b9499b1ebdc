import QtQuick
import QtQuick.Controls
import Pindrel.Design

// One value of the review grid, in the monospaced face; a differing value is marked on a soft warn fill.
Item {
    id: root
    property string text
    property bool differs: false
    property bool isTarget: false
    readonly property var warn: Theme.statusColors(StatusRole.Warn, Theme.palette)

    implicitHeight: label.implicitHeight + 4
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.rightMargin: Theme.metrics.space3
        radius: 3
        color: root.differs ? root.warn.soft : "transparent"
    }
    PlainText {
        id: label
        x: Theme.metrics.space3
        width: parent.width - 3 * Theme.metrics.space3
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.type.mono
        color: !root.differs ? Theme.palette.textSecondary : (root.isTarget ? root.warn.onSoft : Theme.palette.textPrimary)
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: root.text
}
