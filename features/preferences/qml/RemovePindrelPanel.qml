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
        text: PreferencesWords.removalIntro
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
        text: PreferencesWords.exportsAtRisk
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
        title: PreferencesWords.deleteData
        checked: root.deletingData
        enabled: !root.busy && !(root.model.hasPlan && root.model.exportsAtRisk)
        onClicked: root.deletingData = !root.deletingData
    }
    RowLayout {
        spacing: Theme.metrics.space4
        SecondaryButton {
            text: PreferencesWords.removeButton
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
