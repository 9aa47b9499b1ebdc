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
        label: ChangeCaptureWords.typeLabel
        value: ChangeCaptureWords.typeValue
    }
    KeyValueRow {
        Layout.fillWidth: true
        label: ChangeCaptureWords.sourcePosition
        value: root.detail.position
        monospaced: true
    }
    KeyValueRow {
        Layout.fillWidth: true
        label: ChangeCaptureWords.eventsScanned
        value: root.detail.eventsScanned
    }
    KeyValueRow {
        Layout.fillWidth: true
        visible: root.detail.following
        label: ChangeCaptureWords.deletesLabel
        value: root.detail.allowDeletes ? ChangeCaptureWords.deletesPropagated : ChangeCaptureWords.deletesKept
        valueColor: root.detail.allowDeletes ? root.warnColour : undefined
    }
    KeyValueRow {
        Layout.fillWidth: true
        visible: root.detail.following
        label: ChangeCaptureWords.foreignKeysLabel
        value: root.detail.disableFKChecks ? ChangeCaptureWords.foreignKeysOff : ChangeCaptureWords.foreignKeysOn
        valueColor: root.detail.disableFKChecks ? root.warnColour : undefined
    }
    SettingSwitch {
        Layout.fillWidth: true
        visible: !root.detail.following
        text: ChangeCaptureWords.propagateDeletes
        checked: root.detail.deletesSwitch
        onToggled: on => root.detail.setDeletes(on)
    }
    SettingSwitch {
        Layout.fillWidth: true
        visible: !root.detail.following
        text: ChangeCaptureWords.foreignKeyChecksOff
        checked: root.detail.foreignKeySwitch
        onToggled: on => root.detail.setForeignKeyChecksOff(on)
    }
    PlainText {
        Layout.fillWidth: true
        text: ChangeCaptureWords.engineNote
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
}
