import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture

// The source's schema changed while the stream followed: how often and what, why it matters, the plan
// re-check and the acknowledgement.
Panel {
    id: root
    required property StreamDetail detail
    level: SurfaceLevel.Sunken

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space4
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            PanelIcon {
                systemImage: "exclamationmark.triangle.fill"
                role: StatusRole.Warn
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                PlainText {
                    Layout.fillWidth: true
                    text: ChangeCaptureWords.schemaChangedTitle
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textPrimary
                    wrapMode: Text.Wrap
                }
                PlainText {
                    Layout.fillWidth: true
                    text: root.detail.schemaAlertLine
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: root.detail.schemaStatement !== ""
            implicitHeight: statement.implicitHeight + 2 * Theme.metrics.space4
            radius: Theme.metrics.radiusSmall
            color: Theme.palette.panelSunken
            TextEdit {
                id: statement
                x: Theme.metrics.space4
                y: Theme.metrics.space4
                width: parent.width - 2 * Theme.metrics.space4
                text: root.detail.schemaStatement
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Theme.type.monoSmall
                color: Theme.palette.textSecondary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        PlainText {
            Layout.fillWidth: true
            text: ChangeCaptureWords.schemaChangedNote
            font: Theme.type.caption
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        Callout {
            Layout.fillWidth: true
            visible: root.detail.recheck !== ""
            text: root.detail.recheck
            role: StatusRole.Info
            reportable: true
        }
        RowLayout {
            spacing: Theme.metrics.space4
            PrimaryButton {
                text: root.detail.busy ? ChangeCaptureWords.checking : ChangeCaptureWords.recheckPlan
                enabled: !root.detail.busy
                Accessible.name: text
                onClicked: root.detail.runRecheck()
            }
            SecondaryButton {
                text: ChangeCaptureWords.acknowledge
                Accessible.name: text
                onClicked: root.detail.acknowledge()
            }
        }
    }
}
