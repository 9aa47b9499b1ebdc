import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.App

// Says that no web browser took a link; closing it dismisses the failure.
Dialog {
    id: dialog
    required property AppCommands commands
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: 460
    modal: true
    padding: Theme.metrics.space7
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: open()
    onClosed: dialog.commands.dismissOpenFailure()
    Overlay.modal: Rectangle { color: Theme.opacity("black", Theme.dark ? 0.4 : 0.25) }
    background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusXLarge }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space6
        Accessible.role: Accessible.AlertMessage
        Accessible.name: dialog.commands.openFailure
        PlainText {
            Layout.fillWidth: true
            Layout.preferredWidth: 400
            text: dialog.commands.openFailure
            font: Theme.type.body
            color: Theme.palette.textPrimary
            wrapMode: Text.WrapAnywhere
        }
        PrimaryButton {
            Layout.alignment: Qt.AlignRight
            text: "OK"
            onClicked: dialog.commands.dismissOpenFailure()
        }
    }
}
