import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Preferences

// The question before removal: its destructive button and Cancel. Escape and Cancel only close it.
Popup {
    id: root
    /// The model's confirmation for the checkbox's value: title, button, message.
    property var texts: ({})
    signal confirmed()

    anchors.centerIn: Overlay.overlay
    width: 420
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape

    Overlay.modal: Rectangle { color: Theme.opacity("black", 0.25) }
    background: Item {
        Surface {
            anchors.fill: parent
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusXLarge
        }
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.texts.title ?? ""

        PanelIcon {
            systemImage: "trash"
            role: StatusRole.Danger
        }
        PlainText {
            Layout.fillWidth: true
            text: root.texts.title ?? ""
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        PlainText {
            Layout.fillWidth: true
            text: root.texts.message ?? ""
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space3
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: PreferencesWords.cancel
                role: StatusRole.Neutral
                onClicked: root.close()
            }
            PrimaryButton {
                text: root.texts.button ?? ""
                role: StatusRole.Danger
                onClicked: {
                    root.close()
                    root.confirmed()
                }
            }
        }
    }
}
