import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Runs

// Asks for the user's own password when a destructive step needs the owner's consent. The field is
// cleared as soon as a password is sent; nothing here keeps it.
Popup {
    id: root
    required property PresenceCheck check

    visible: check.pending
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 420
    padding: Theme.metrics.space7
    background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusLarge }
    onClosed: if (check.pending) check.cancel()
    onOpened: password.input.forceActiveFocus()

    function send() {
        if (password.text === "" || check.checking)
            return
        const text = password.text
        password.text = ""
        check.submit(text)
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        RowLayout {
            spacing: Theme.metrics.space5
            PanelIcon { systemImage: "touchid"; role: StatusRole.Danger }
            PlainText {
                Layout.fillWidth: true
                text: "Confirm your identity"
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
        PlainText {
            Layout.fillWidth: true
            text: root.check.prompt
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        FormField {
            Layout.fillWidth: true
            label: "Password for " + root.check.userName
            PindrelTextField {
                id: password
                width: parent.width
                secure: true
                enabled: !root.check.checking
                accessibleName: "Password"
                onAccepted: root.send()
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: root.check.problem !== ""
            text: root.check.problem
            font: Theme.type.caption
            color: Theme.palette.danger.solid
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.metrics.space4
            WorkSpinner {
                visible: root.check.checking
                running: visible
                accessibleName: "Checking the password"
            }
            SecondaryButton {
                text: "Cancel"
                enabled: !root.check.checking
                onClicked: root.check.cancel()
            }
            PrimaryButton {
                text: "Allow"
                enabled: !root.check.checking
                onClicked: root.send()
            }
        }
    }
}
