import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// The shown table's CREATE TABLE on each side, numbered, with the lines that differ marked.
Item {
    id: root
    required property DDLModel model
    readonly property var shown: model.selected

    Panel {
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.shown.table === undefined
        PlainText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space7
            Layout.bottomMargin: Theme.metrics.space7
            horizontalAlignment: Text.AlignHCenter
            text: root.model.noneShownText
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
    }

    Panel {
        anchors.fill: parent
        visible: root.shown.table !== undefined
        padded: false
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: root.height
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 46
                Layout.leftMargin: Theme.metrics.space6
                Layout.rightMargin: Theme.metrics.space6
                spacing: Theme.metrics.space5
                PlainText {
                    text: root.shown.table ?? ""
                    font: Theme.type.mono
                    color: Theme.palette.textPrimary
                }
                StatusPill {
                    title: root.shown.pill ?? ""
                    role: root.shown.role ?? StatusRole.Neutral
                }
                Item { Layout.fillWidth: true }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.palette.hairline }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                DefinitionColumn {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    side: root.model.sourceSide
                    lines: root.shown.sourceLines ?? []
                }
                Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: Theme.palette.hairline }
                DefinitionColumn {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    side: root.model.targetSide
                    lines: root.shown.targetLines ?? []
                }
            }
        }
    }
}
