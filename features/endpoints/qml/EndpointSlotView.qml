import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Endpoints

// One end of the picker: its header, then the chosen connection with its database field, or, while
// nothing is chosen, an invitation to drop or pick one. It takes any plain text dropped on it and lets
// the slot's rule decide.
Item {
    id: root
    required property EndpointSlot slot
    readonly property bool filled: slot.filled

    implicitWidth: content.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: content.implicitHeight + 2 * Theme.metrics.space5
    Accessible.role: Accessible.Grouping
    Accessible.name: slot.title

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusLarge
        color: Theme.palette.panelSunken
        border.width: root.filled ? 1 : 0
        border.color: Theme.palette.border
    }
    DashedOutline {
        anchors.fill: parent
        visible: !root.filled
        radius: Theme.metrics.radiusLarge
        color: Theme.opacity(Theme.palette.accent.base, 0.5)
    }
    DropArea {
        anchors.fill: parent
        keys: ["text/plain"]
        onEntered: (drag) => { drag.accepted = root.slot.acceptsDrops && drag.hasText }
        onDropped: (drop) => {
            if (root.slot.drop(drop.hasText ? [drop.text] : []))
                drop.accept(Qt.CopyAction)
            else
                drop.accepted = false
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space5

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            SymbolIcon {
                name: root.slot.symbol
                size: 12
                color: Theme.palette.accent.base
            }
            Text {
                text: root.slot.heading
                textFormat: Text.PlainText
                font: ViewRules.tracked(Theme.type.caption, 0.6)
                color: Theme.palette.textSecondary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { Layout.fillWidth: true }
            PlainText {
                visible: !root.filled
                text: root.slot.hint
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
        }

        ConnectionChip {
            visible: root.filled
            Layout.fillWidth: true
            address: root.slot.address
            caption: root.slot.caption
            engineSymbol: root.slot.engineSymbol
            badge: root.slot.heading
            accessibleName: root.slot.chipAccessibleName
        }
        ColumnLayout {
            visible: root.filled
            Layout.fillWidth: true
            spacing: Theme.metrics.space3
            PlainText {
                text: EndpointWords.databaseLabel
                font: Theme.type.caption
                color: Theme.palette.textSecondary
            }
            DatabasePicker {
                Layout.fillWidth: true
                names: root.slot.databases
                current: root.slot.currentDatabase
                searchable: root.slot.searchable
                accessibleDescription: root.slot.title + " " + EndpointWords.databaseLabel.toLowerCase()
                onChosen: (name) => root.slot.chooseDatabase(name)
            }
            RowLayout {
                visible: root.slot.showsNewDatabaseField
                Layout.fillWidth: true
                spacing: Theme.metrics.space4
                SymbolIcon {
                    name: "plus.circle"
                    size: 10
                    color: Theme.palette.textTertiary
                }
                PindrelTextField {
                    Layout.fillWidth: true
                    prompt: EndpointWords.newDatabasePrompt
                    monospaced: true
                    text: root.slot.newDatabase
                    onTextEdited: root.slot.nameNewDatabase(text)
                }
            }
        }

        ColumnLayout {
            visible: !root.filled
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space7
            Layout.bottomMargin: Theme.metrics.space7
            spacing: Theme.metrics.space3
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "cylinder.split.1x2"
                size: 18
                color: Theme.palette.textTertiary
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: EndpointWords.emptySlot
                font: Theme.type.caption
                color: Theme.palette.textTertiary
                wrapMode: Text.Wrap
            }
        }
        Item { Layout.fillHeight: true }
    }
}
