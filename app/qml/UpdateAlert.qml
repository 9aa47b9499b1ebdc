import QtQuick
import QtQuick.Controls
import Pindrel.Shell

// The updater's alert while it waits for the engine to finish its jobs: its message and detail, closed
// only by its button.
Dialog {
    id: alert
    required property Updater updater
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    visible: true
    title: updater.alertMessage
    standardButtons: Dialog.Ok
    closePolicy: Popup.NoAutoClose
    Label {
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.updater.alertMessage + "\n" + text
        text: alert.updater.alertDetail
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        width: 420
    }
    onAccepted: updater.closeAlert()
}
