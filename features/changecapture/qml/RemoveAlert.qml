import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.ChangeCapture

// Asks before a stream and its position are forgotten.
Popup {
    id: root
    property string title
    signal confirmed()

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 440
    padding: Theme.metrics.space7
    background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusLarge }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        PlainText {
            Layout.fillWidth: true
            text: root.title
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        PlainText {
            Layout.fillWidth: true
            text: ChangeCaptureWords.removeMessage
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: ChangeCaptureWords.cancel
                Accessible.name: text
                onClicked: root.close()
            }
            PrimaryButton {
                text: ChangeCaptureWords.remove
                role: StatusRole.Danger
                Accessible.name: text
                onClicked: {
                    root.close()
                    root.confirmed()
                }
            }
        }
    }
}
