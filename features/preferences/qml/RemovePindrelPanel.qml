pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Preferences

// What removing Pindrel does: the list of what goes and what stays, the choice to delete the data too,
// and the confirmation. It starts nothing itself: `remove` hands the choice to the page.
ColumnLayout {
    id: root
    required property RemovalPanelModel model
    required property bool busy
    property bool deletingData: false
    readonly property alias confirmation: dialog
    signal remove(bool deletingData)
    spacing: Theme.metrics.space5

    PlainText {
        Layout.fillWidth: true
        text: "Stops the engine, removes both systemd jobs so nothing starts at login, and moves Pindrel to the Trash."
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
    Rectangle {
        visible: root.model.hasPlan
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight + 2 * Theme.metrics.space5
        radius: Theme.metrics.radiusSmall
        color: Theme.palette.panelSunken
        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: Theme.metrics.space5
            spacing: Theme.metrics.space3
            Repeater {
                model: root.model.hasPlan ? root.model.removalRows(root.deletingData) : []
                delegate: RowLayout {
                    id: removalRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space4
                    SymbolIcon {
                        Layout.preferredWidth: 14
                        Layout.alignment: Qt.AlignTop
                        horizontalAlignment: Text.AlignHCenter
                        name: removalRow.modelData.going ? "trash.fill" : "checkmark.circle"
                        size: 11
                        color: removalRow.modelData.going ? Theme.palette.danger.solid : Theme.palette.ok.solid
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Accessible.role: Accessible.StaticText
                        Accessible.name: removalRow.modelData.title + ": " + removalRow.modelData.detail
                        PlainText {
                            Layout.fillWidth: true
                            text: removalRow.modelData.title
                            font: Theme.type.body
                            color: Theme.palette.textPrimary
                            wrapMode: Text.Wrap
                        }
                        TextEdit {
                            Layout.fillWidth: true
                            text: removalRow.modelData.detail
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAnywhere
                            font: Theme.type.monoSmall
                            color: Theme.palette.textTertiary
                            selectionColor: Theme.palette.accent.base
                            selectedTextColor: Theme.palette.accent.onFill
                        }
                    }
                }
            }
        }
    }
    Callout {
        Layout.fillWidth: true
        visible: root.model.hasPlan && root.model.exportsAtRisk
        text: "Your export folder is inside the data folder, so deleting the data would delete your exports with it. The data will be kept. Move the exports somewhere else first if you want it gone."
        role: StatusRole.Warn
        reportable: true
    }
    Callout {
        Layout.fillWidth: true
        visible: root.model.stateRefusal !== ""
        text: root.model.stateRefusal
        role: StatusRole.Warn
        reportable: true
    }
    RemovalCheckBox {
        title: "Also delete connections, plans, schedules and history"
        checked: root.deletingData
        enabled: !root.busy && !(root.model.hasPlan && root.model.exportsAtRisk)
        onClicked: root.deletingData = !root.deletingData
    }
    RowLayout {
        spacing: Theme.metrics.space4
        SecondaryButton {
            text: "Remove Pindrel\u2026"
            systemImage: "trash"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: dialog.open()
        }
        WorkSpinner { visible: root.busy }
    }

    RemovalConfirmation {
        id: dialog
        texts: root.model.confirmation(root.deletingData)
        onConfirmed: root.remove(root.deletingData)
    }
}
