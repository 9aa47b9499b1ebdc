pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections
import Pindrel.Runs

// The Connections page: the active project's database servers with their health, a search over them,
// and the ways to add, edit, check and delete one. Adding and editing happen in the editor sheet.
ColumnLayout {
    id: root
    /// The window's engine client.
    required property EngineHandle engine
    /// The active project's id.
    property string project: ""
    readonly property ConnectionsModel model: connections
    readonly property bool loading: connections.phase === ConnectionsModel.Idle
                                    || connections.phase === ConnectionsModel.Loading
    spacing: Theme.metrics.space6

    ConnectionsModel {
        id: connections
        engine: root.engine
        project: root.project
    }

    PageHeader {
        Layout.fillWidth: true
        title: ConnectionsWords.title
        subtitle: ConnectionsWords.subtitle
        SecondaryButton {
            text: ConnectionsWords.refresh
            systemImage: "arrow.clockwise"
            role: StatusRole.Neutral
            onClicked: connections.load()
        }
        PrimaryButton {
            text: ConnectionsWords.newConnection
            systemImage: "plus"
            role: StatusRole.Accent
            onClicked: connections.openCreate()
        }
    }

    Callout {
        Layout.fillWidth: true
        visible: connections.engineDown !== undefined
        text: connections.engineDownNotice
        role: StatusRole.Danger
        reportable: true
    }

    Callout {
        id: lastErrorNotice
        Layout.fillWidth: true
        visible: connections.lastError !== undefined
        text: connections.lastError ?? ""
        role: StatusRole.Warn
        reportable: true
        Accessible.description: ConnectionsWords.dismissHint
        TapHandler { onTapped: connections.dismissLastError() }
    }

    Panel {
        Layout.fillWidth: true
        level: SurfaceLevel.Panel
        padded: connections.phase !== ConnectionsModel.Loaded || connections.count === 0
        fillsHeight: false
        density: PanelDensity.Comfortable

        Item {
            Layout.fillWidth: true
            visible: root.loading
            implicitHeight: loadingRow.implicitHeight + 2 * Theme.metrics.space7
            RowLayout {
                id: loadingRow
                anchors.centerIn: parent
                spacing: Theme.metrics.space5
                Spinner {
                    size: 16
                }
                PlainText {
                    text: ConnectionsWords.reading
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                }
            }
        }
        Item {
            Layout.fillWidth: true
            visible: connections.phase === ConnectionsModel.Loaded && connections.count === 0
            implicitHeight: emptyColumn.implicitHeight + 2 * Theme.metrics.space8
            ColumnLayout {
                id: emptyColumn
                anchors.centerIn: parent
                spacing: Theme.metrics.space5
                PanelIcon {
                    Layout.alignment: Qt.AlignHCenter
                    systemImage: "cylinder.split.1x2"
                    role: StatusRole.Accent
                }
                PlainText {
                    Layout.alignment: Qt.AlignHCenter
                    text: ConnectionsWords.emptyTitle
                    font: Theme.type.heading
                    color: Theme.palette.textPrimary
                }
                PlainText {
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: ConnectionsWords.emptyBody
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                }
                PrimaryButton {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Theme.metrics.space3
                    text: ConnectionsWords.newConnection
                    systemImage: "plus"
                    role: StatusRole.Accent
                    onClicked: connections.openCreate()
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: connections.phase === ConnectionsModel.Failed
            spacing: Theme.metrics.space5
            Callout {
                Layout.fillWidth: true
                text: connections.failure
                role: StatusRole.Danger
                reportable: true
            }
            SecondaryButton {
                text: ConnectionsWords.tryAgain
                role: StatusRole.Neutral
                onClicked: connections.load()
            }
        }
        ConnectionsTable {
            Layout.fillWidth: true
            model: connections
            visible: connections.phase === ConnectionsModel.Loaded && connections.count > 0
        }
    }

    // The page is at least as tall as the window's screen area: the room left over goes below the list, not
    // between the heading and the list.
    Item { Layout.fillHeight: true }

    // The sheet is open exactly while the model holds an editor; Escape closes it through the model too.
    Connections {
        target: connections
        function onEditorChanged() {
            if (connections.editor !== null) {
                editorView.setSource("ConnectionEditorView.qml", { editor: connections.editor })
                sheet.open()
            } else {
                editorView.source = ""
                sheet.close()
            }
        }
    }

    Popup {
        id: sheet
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: parent ? Math.max(Math.min(1180, parent.width - 48), Math.min(900, parent.width)) : 1180
        height: parent ? Math.max(Math.min(860, parent.height - 48), Math.min(560, parent.height)) : 860
        modal: true
        closePolicy: Popup.CloseOnEscape
        focus: true
        padding: 0
        onClosed: connections.closeEditor()
        Overlay.modal: Rectangle { color: Theme.opacity("black", 0.35) }
        background: Rectangle {
            radius: Theme.metrics.radiusLarge
            color: Theme.palette.panelRaised
            border.color: Theme.palette.border
            clip: true
        }
        contentItem: Item {
            clip: true
            // The view of the editor the model holds, made with it and gone with it.
            Loader {
                id: editorView
                anchors.fill: parent
            }
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                radius: Theme.metrics.radiusLarge
                border.color: Theme.palette.border
                border.width: Theme.metrics.hairline
            }
        }
    }
}
