import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell

// The updater's alert while it waits for the engine to finish its jobs: its message and detail, closed
// only by its button. It stays open while the updater has another alert to give: the texts change in place.
Dialog {
    id: alert
    required property Updater updater
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    visible: true
    focus: true
    closePolicy: Popup.NoAutoClose
    width: 440
    padding: Theme.metrics.space7
    title: updater.alertMessage
    header: null
    footer: null

    // The basic style's dim is half black whatever the look; a lighter one in light, as the window's sheets.
    Overlay.modal: Rectangle { color: Theme.opacity("black", Theme.dark ? 0.4 : 0.25) }
    background: Item {
        Surface { anchors.fill: parent; level: SurfaceLevel.Raised; radius: Theme.metrics.radiusXLarge }
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.updater.alertMessage + "\n" + alert.updater.alertDetail

        PanelIcon {
            systemImage: "arrow.down.circle.fill"
            role: StatusRole.Info
        }
        PlainText {
            Layout.fillWidth: true
            text: alert.updater.alertMessage
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        PlainText {
            Layout.fillWidth: true
            text: alert.updater.alertDetail
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Theme.metrics.space3
            text: "OK"
            focus: true
            // The one button is the default one: Return answers it as Space does.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: alert.updater.closeAlert()
        }
    }
}
