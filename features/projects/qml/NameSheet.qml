import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Projects

// A sheet over the window that names a project: the header, the name field (Return submits), the failure
// of the last attempt and the buttons. Escape ends like Cancel.
Popup {
    id: root
    required property ProjectNameSheet sheet

    anchors.centerIn: parent
    width: 460
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: open()
    onClosed: if (root.sheet) root.sheet.cancel()

    Overlay.modal: Rectangle { color: Theme.opacity("black", 0.25) }
    background: Item {
        Surface {
            anchors.fill: parent
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusXLarge
        }
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space6
        Accessible.role: Accessible.Dialog
        Accessible.name: root.sheet.title

        PageHeader {
            Layout.fillWidth: true
            title: root.sheet.title
            subtitle: root.sheet.subtitle
        }
        FormField {
            Layout.fillWidth: true
            label: ProjectsWords.nameLabel
            PindrelTextField {
                objectName: "nameField"
                width: parent.width
                focus: true
                prompt: ProjectsWords.namePrompt
                text: root.sheet.name
                onTextEdited: root.sheet.name = text
                onAccepted: root.sheet.submit()
            }
        }
        Callout {
            visible: root.sheet.failure !== undefined
            text: root.sheet.failure ?? ""
            role: StatusRole.Danger
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: ProjectsWords.cancel
                role: StatusRole.Neutral
                onClicked: root.sheet.cancel()
            }
            PrimaryButton {
                text: root.sheet.confirmTitle
                role: StatusRole.Accent
                enabled: root.sheet.canSubmit
                onClicked: root.sheet.submit()
            }
        }
    }
}
