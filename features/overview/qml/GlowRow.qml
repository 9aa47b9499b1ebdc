import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Pindrel.Design

// The dashboard's clickable list row: lit on hover with a faint accent fill, an accent border and, in dark,
// an accent glow. The glow reaches 6 points past the row on both sides; the content keeps its place.
T.AbstractButton {
    id: row
    property bool previewHovering: false
    property string help
    readonly property bool lit: hovered || previewHovering
    /// The row's content; it may read `lit`.
    default property alias content: holder.data
    readonly property int motion: Theme.reduceMotion ? 0 : 160

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Layout.fillWidth: true
    implicitWidth: holder.implicitWidth
    implicitHeight: holder.implicitHeight + 2 * Theme.metrics.space2
    Accessible.role: Accessible.Button
    ToolTip.visible: hovered && help !== ""
    ToolTip.delay: 600
    ToolTip.text: help

    background: Item {
        SoftShadow {
            anchors.fill: plate
            cornerRadius: Theme.metrics.radiusSmall
            blur: 8
            color: Theme.opacity(Theme.palette.accent.base, row.lit && Theme.dark ? 0.35 : 0)
            Behavior on color { ColorAnimation { duration: row.motion; easing.type: Easing.OutQuad } }
        }
        Rectangle {
            id: plate
            anchors.fill: parent
            anchors.leftMargin: -Theme.metrics.space3
            anchors.rightMargin: -Theme.metrics.space3
            radius: Theme.metrics.radiusSmall
            color: Theme.opacity(Theme.palette.accent.base, row.lit ? 0.12 : 0)
            border.width: 1
            border.color: Theme.opacity(Theme.palette.accent.base, row.lit ? 0.5 : 0)
            Behavior on color { ColorAnimation { duration: row.motion; easing.type: Easing.OutQuad } }
        }
        FocusRing {
            anchors.fill: plate
            radius: Theme.metrics.radiusSmall
            visible: row.visualFocus
        }
    }
    contentItem: Item {
        implicitWidth: holder.implicitWidth
        implicitHeight: holder.implicitHeight
        Item {
            id: holder
            anchors.fill: parent
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
    topPadding: Theme.metrics.space2
    bottomPadding: Theme.metrics.space2
    leftPadding: 0
    rightPadding: 0
}
