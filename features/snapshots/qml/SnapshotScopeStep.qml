pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Snapshots

// The wizard's scope step: every table or a ticked subset, and how the target is prepared.
ColumnLayout {
    id: root
    required property SnapshotScopeModel model
    spacing: Theme.metrics.space6

    Panel {
        Layout.fillWidth: true
        title: SnapshotsWords.tablesTitle
        subtitle: root.model.tablesSubtitle
        systemImage: "tablecells"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                SelectableCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: SnapshotsWords.everyTable
                    subtitle: root.model.everyTableSubtitle
                    isSelected: !root.model.choosingSubset
                    onClicked: root.model.choosingSubset = false
                }
                SelectableCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: SnapshotsWords.chooseTables
                    subtitle: SnapshotsWords.chooseTablesDetail
                    isSelected: root.model.choosingSubset
                    onClicked: root.model.choosingSubset = true
                }
            }
            ColumnLayout {
                visible: root.model.choosingSubset
                Layout.fillWidth: true
                spacing: Theme.metrics.space4
                RowLayout {
                    Layout.fillWidth: true
                    PlainText {
                        text: root.model.selectionText
                        font: Theme.type.caption
                        color: Theme.palette.textSecondary
                    }
                    Item { Layout.fillWidth: true }
                    SecondaryButton {
                        text: root.model.selectAllTitle
                        onClicked: root.model.selectAllOrNone()
                    }
                }
                GridView {
                    id: chips
                    Layout.fillWidth: true
                    readonly property int columnCount: Math.max(1, Math.floor(width / (210 + Theme.metrics.space4)))
                    Layout.preferredHeight: Math.min(Math.ceil(count / columnCount), 8) * cellHeight
                    cellWidth: width / columnCount
                    cellHeight: 48 + Theme.metrics.space4
                    clip: true
                    interactive: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.model.sourceTables
                    ScrollBar.vertical: ScrollBar {}
                    // A check box by class: assistive technology then reads it as one whenever it starts.
                    delegate: T.CheckBox {
                        id: chip
                        required property var modelData
                        width: chips.cellWidth - Theme.metrics.space4
                        height: 48
                        checkable: false
                        checked: modelData.selected
                        // The name also as the chip's (undrawn) text, which Qt Quick reads out over the name.
                        text: modelData.name
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: modelData.name
                        Accessible.checkable: true
                        Accessible.checked: modelData.selected
                        onClicked: root.model.toggleTable(modelData.name)
                        background: Rectangle {
                            radius: Theme.metrics.radiusSmall
                            color: chip.modelData.selected ? Theme.palette.accentSoft : Theme.palette.panelSunken
                        }
                        contentItem: RowLayout {
                            spacing: Theme.metrics.space4
                            SymbolIcon {
                                Layout.leftMargin: Theme.metrics.space4
                                name: chip.modelData.selected ? "checkmark.square.fill" : "square"
                                size: 11
                                color: chip.modelData.selected ? Theme.palette.accent.base : Theme.palette.textTertiary
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                PlainText {
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    text: chip.modelData.name
                                    font: Theme.type.mono
                                    color: Theme.palette.textPrimary
                                }
                                PlainText {
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    text: chip.modelData.detail
                                    font: Theme.type.caption
                                    color: Theme.palette.textSecondary
                                }
                            }
                            SymbolIcon {
                                visible: !chip.modelData.hasKey
                                Layout.rightMargin: Theme.metrics.space4
                                name: "key.slash"
                                size: 10
                                color: Theme.palette.warn.solid
                                HoverHandler { id: keyHover }
                                ToolTip.visible: keyHover.hovered
                                ToolTip.text: SnapshotsWords.noKey
                            }
                        }
                    }
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: SnapshotsWords.targetTitle
        subtitle: root.model.targetSubtitle
        systemImage: "square.stack.3d.up"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                Repeater {
                    model: root.model.modes
                    delegate: SelectableCard {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        title: modelData.title
                        subtitle: modelData.detail
                        isSelected: root.model.mode === modelData.id
                        onClicked: root.model.setMode(modelData.id)
                    }
                }
            }
            Callout {
                visible: root.model.newDatabaseWarning !== ""
                text: root.model.newDatabaseWarning
                role: StatusRole.Warn
            }
        }
    }
}
