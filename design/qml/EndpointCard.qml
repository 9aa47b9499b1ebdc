import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One end of a sync: its role, connection text, engine and host, whether it is connected and how quickly
// it answered, with the caller's own content under the description.
Item {
    id: root
    property string role
    property string dsn
    property string engine
    property string host
    property bool isConnected: false
    /// Absent (undefined) hides the latency line; any text, an empty one included, shows it.
    property var latency: undefined
    /// The caller's content, drawn under the engine line.
    default property alias trailing: trailingHolder.data

    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space6
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space6

    Surface {
        anchors.fill: parent
        level: SurfaceLevel.Panel
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.metrics.space6
        spacing: Theme.metrics.space5

        PanelIcon {
            Layout.alignment: Qt.AlignTop
            systemImage: DesignText.endpointSymbol
            role: StatusRole.Accent
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.metrics.space3
            Eyebrow {
                text: root.role
            }
            TextEdit {
                text: root.dsn
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font: Theme.type.mono
                color: Theme.palette.textPrimary
                selectionColor: Theme.palette.accentSoft
                selectedTextColor: Theme.palette.textPrimary
            }
            Row {
                spacing: Theme.metrics.space3
                Text {
                    text: root.engine
                    textFormat: Text.PlainText
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                }
                Text {
                    text: DesignText.bullet
                    textFormat: Text.PlainText
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                }
                Text {
                    text: root.host
                    textFormat: Text.PlainText
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                }
            }
            Item {
                id: trailingHolder
                Layout.fillWidth: true
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
                visible: children.length > 0
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: Theme.metrics.space5
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.metrics.space3
            StatusPill {
                Layout.alignment: Qt.AlignRight
                title: DesignText.endpointPillTitle(root.isConnected)
                role: DesignText.endpointPillRole(root.isConnected)
                systemImage: DesignText.endpointPillSymbol(root.isConnected)
                showsDot: true
            }
            Text {
                objectName: "latency"
                Layout.alignment: Qt.AlignRight
                visible: DesignText.showsLatency(root.latency)
                text: visible ? root.latency : ""
                textFormat: Text.PlainText
                font: Theme.type.numeric
                color: Theme.palette.textSecondary
            }
        }
    }
}
