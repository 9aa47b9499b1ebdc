pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Preferences

// The Preferences page: settings of this computer, not of a project. The engine and its login agent,
// the tray item, the export folder, the engine's logs, and removing Pindrel.
ColumnLayout {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    /// The window's engine monitor.
    required property EngineHealth monitor
    readonly property PreferencesModel model: preferences
    /// The removal panel has been opened on this visit.
    property bool showingRemoval: false
    spacing: Theme.metrics.space6

    PreferencesModel {
        id: preferences
        engine: root.engine
        project: root.project
        monitor: root.monitor
        ownerCheck: presence
    }
    PresenceCheck { id: presence }
    Component.onCompleted: preferences.load()

    PageHeader {
        Layout.fillWidth: true
        title: PreferencesWords.title
        subtitle: PreferencesWords.subtitle
    }
    Callout {
        Layout.fillWidth: true
        visible: preferences.error !== ""
        text: preferences.error
        role: StatusRole.Danger
        reportable: true
    }
    Callout {
        Layout.fillWidth: true
        visible: preferences.note !== ""
        text: preferences.note
        role: StatusRole.Ok
        reportable: true
    }

    ScrollView {
        id: scroller
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroller.availableWidth
            spacing: Theme.metrics.space5

            GridLayout {
                id: grid
                Layout.fillWidth: true
                // As many columns of at least 430 as fit, 12 apart.
                columns: Math.max(1, Math.floor((width + Theme.metrics.space5) / (430 + Theme.metrics.space5)))
                columnSpacing: Theme.metrics.space5
                rowSpacing: Theme.metrics.space5

                Panel {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: PreferencesWords.unattendedTitle
                    systemImage: "power"
                    density: PanelDensity.Compact
                    AgentPanel {
                        Layout.fillWidth: true
                        visible: preferences.agentPanel.unattendedSection === "agent"
                        facts: preferences.agentPanel.agentFacts
                        busy: preferences.busy
                        onInstall: preferences.agentPanel.install()
                        onRemove: preferences.agentPanel.remove()
                        onStop: preferences.agentPanel.stopEngine()
                        onRestart: preferences.agentPanel.restartEngineNow()
                    }
                    StoppedEnginePanel {
                        Layout.fillWidth: true
                        visible: preferences.agentPanel.unattendedSection === "stopped"
                        busy: preferences.busy
                        onStart: preferences.agentPanel.startEngine()
                    }
                    PlainText {
                        visible: preferences.agentPanel.unattendedSection === "asking"
                        text: PreferencesWords.asking
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                }
                Panel {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: PreferencesWords.trayTitle
                    systemImage: "menubar.rectangle"
                    density: PanelDensity.Compact
                    MenuBarPanel {
                        Layout.fillWidth: true
                        panel: preferences.menuBarPanel
                        busy: preferences.busy
                        onShow: preferences.menuBarPanel.showMenuBarItem()
                    }
                }
                Panel {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: PreferencesWords.exportsTitle
                    systemImage: "square.and.arrow.up"
                    density: PanelDensity.Compact
                    ExportRootPanel {
                        Layout.fillWidth: true
                        visible: preferences.exportPanel.known
                        facts: preferences.exportPanel.exportFacts
                        busy: preferences.busy
                        onChoose: path => preferences.exportPanel.setExportRoot(path)
                        onChooseFolder: folder => preferences.exportPanel.setExportFolder(folder)
                    }
                    PlainText {
                        visible: !preferences.exportPanel.known
                        text: PreferencesWords.asking
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                }
                Panel {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    title: PreferencesWords.logTitle
                    systemImage: "doc.text"
                    density: PanelDensity.Compact
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: preferences.agentPanel.unattendedSection === "agent"
                        spacing: Theme.metrics.space4
                        PathRow {
                            Layout.fillWidth: true
                            label: PreferencesWords.logLabel
                            path: preferences.agentPanel.logPath
                        }
                        PathRow {
                            Layout.fillWidth: true
                            label: PreferencesWords.refusalsLabel
                            path: preferences.agentPanel.errorLogPath
                        }
                        SecondaryButton {
                            text: PreferencesWords.showLog
                            systemImage: "folder"
                            role: StatusRole.Neutral
                            onClicked: preferences.agentPanel.revealLog()
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: PreferencesWords.logHelp
                        }
                    }
                    PlainText {
                        Layout.fillWidth: true
                        visible: preferences.agentPanel.unattendedSection !== "agent"
                        text: PreferencesWords.noLog
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                        wrapMode: Text.Wrap
                    }
                }
            }

            Panel {
                Layout.fillWidth: true
                title: PreferencesWords.removeTitle
                systemImage: "trash"
                density: PanelDensity.Compact
                RowLayout {
                    Layout.fillWidth: true
                    visible: !preferences.removalPanel.hasRemoved && !root.showingRemoval
                    spacing: Theme.metrics.space5
                    PlainText {
                        Layout.fillWidth: true
                        text: PreferencesWords.removalSummary
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                        wrapMode: Text.Wrap
                    }
                    SecondaryButton {
                        text: PreferencesWords.showRemoval
                        systemImage: "chevron.down"
                        placement: ActionLabel.Trailing
                        role: StatusRole.Neutral
                        onClicked: root.showingRemoval = true
                    }
                }
                RemovePindrelPanel {
                    Layout.fillWidth: true
                    visible: !preferences.removalPanel.hasRemoved && root.showingRemoval
                    model: preferences.removalPanel
                    busy: preferences.busy
                    onRemove: deletingData => preferences.removalPanel.removePindrel(deletingData)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: preferences.removalPanel.hasRemoved
                    spacing: Theme.metrics.space4
                    Repeater {
                        model: preferences.removalPanel.removed
                        delegate: PlainText {
                            required property string modelData
                            Layout.fillWidth: true
                            text: PreferencesWords.removedBullet + modelData
                            font: Theme.type.body
                            color: Theme.palette.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                    PlainText {
                        text: PreferencesWords.canQuit
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                }
            }
            Item { implicitHeight: Theme.metrics.space6 - Theme.metrics.space5 }
        }
    }

    PresenceDialog { check: presence }
}
