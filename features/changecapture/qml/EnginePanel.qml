import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture

// How the stream finds changes and its two apply settings: rows while it follows, switches otherwise.
ColumnLayout {
    id: root
    required property StreamDetail detail
    readonly property color warnColour: Theme.statusColors(StatusRole.Warn, Theme.palette).solid
    spacing: Theme.metrics.space4

    KeyValueRow {
        Layout.fillWidth: true
        label: "Type"
        value: "streaming replication"
    }
    KeyValueRow {
        Layout.fillWidth: true
        label: "Source position"
        value: root.detail.position
        monospaced: true
    }
    KeyValueRow {
        Layout.fillWidth: true
        label: "Events scanned"
        value: root.detail.eventsScanned
    }
    KeyValueRow {
        Layout.fillWidth: true
        visible: root.detail.following
        label: "Deletes"
        value: root.detail.allowDeletes ? "Propagated to target" : "Kept on target"
        valueColor: root.detail.allowDeletes ? root.warnColour : undefined
    }
    KeyValueRow {
        Layout.fillWidth: true
        visible: root.detail.following
        label: "Foreign keys"
        value: root.detail.disableFKChecks ? "Not enforced while applying" : "Enforced"
        valueColor: root.detail.disableFKChecks ? root.warnColour : undefined
    }
    SettingSwitch {
        Layout.fillWidth: true
        visible: !root.detail.following
        text: "Propagate deletes to the target"
        checked: root.detail.deletesSwitch
        onToggled: on => root.detail.setDeletes(on)
    }
    SettingSwitch {
        Layout.fillWidth: true
        visible: !root.detail.following
        text: "Foreign key checks off while applying"
        checked: root.detail.foreignKeySwitch
        onToggled: on => root.detail.setForeignKeyChecksOff(on)
    }
    PlainText {
        Layout.fillWidth: true
        text: "Pindrel connects to the source as a replica and reads its log as it is written. Each transaction is applied to the target as it commits, in the order the source committed it."
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
}
