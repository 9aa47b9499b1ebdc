import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One difference between a saved plan and the live schemas: its badge, the side it is on and what changed.
RowLayout {
    id: root
    /// { badge, role, side, detail } (DriftText).
    required property var drift
    spacing: Theme.metrics.space4
    Layout.fillWidth: true
    Layout.topMargin: Theme.metrics.space2
    Layout.bottomMargin: Theme.metrics.space2

    Item {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 78
        implicitHeight: badge.implicitHeight
        BadgeTag {
            id: badge
            title: root.drift.badge
            role: root.drift.role
        }
    }
    PlainText {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 46
        Layout.topMargin: 2
        text: root.drift.side
        font: Theme.type.caption
        color: Theme.palette.textSecondary
        elide: Text.ElideRight
    }
    PlainText {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        Layout.topMargin: 2
        text: root.drift.detail
        font: Theme.type.caption
        color: Theme.palette.textPrimary
        wrapMode: Text.Wrap
    }
}
