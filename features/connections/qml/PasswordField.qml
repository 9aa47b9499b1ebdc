import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections

// The password: masked unless revealed, with the reveal button beside it and, while editing, a remark
// when the stored password would be cleared.
RowLayout {
    id: root
    required property ConnectionEditorModel editor
    spacing: Theme.metrics.space4

    PindrelTextField {
        id: field
        Layout.fillWidth: true
        accessibleName: "Password"
        monospaced: true
        secure: !root.editor.revealPassword
        prompt: root.editor.passwordPrompt
        text: root.editor.password
        onTextEdited: root.editor.password = text

        PlainText {
            anchors.right: parent.right
            anchors.rightMargin: 34
            anchors.verticalCenter: parent.verticalCenter
            visible: root.editor.passwordWillBeCleared
            text: "will be cleared"
            font: Theme.type.micro
            color: Theme.statusColors(StatusRole.Warn, Theme.palette).onSoft
        }
    }
    IconButton {
        systemImage: root.editor.revealPassword ? "eye.slash" : "eye"
        help: root.editor.revealPassword ? "Hide" : "Reveal"
        onClicked: root.editor.toggleRevealPassword()
    }
}
