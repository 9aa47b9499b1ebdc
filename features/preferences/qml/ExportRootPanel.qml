import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Preferences

// Where exports go: the folder, a folder chooser, and the way back to the default folder.
ColumnLayout {
    id: root
    /// The model's exportFacts.
    property var facts: ({})
    property bool busy: false
    /// A folder's path, or "" for the default folder.
    signal choose(string path)
    /// The folder the chooser gave.
    signal chooseFolder(url folder)
    spacing: Theme.metrics.space4

    PathRow {
        Layout.fillWidth: true
        label: PreferencesWords.folderLabel
        path: root.facts.root ?? ""
        help: root.facts.help ?? ""
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space4
        SecondaryButton {
            text: PreferencesWords.chooseFolder
            systemImage: "folder"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: picker.open()
        }
        SecondaryButton {
            visible: root.facts.chosen === true
            text: PreferencesWords.useDefault
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.choose("")
        }
        PlainText {
            visible: root.facts.chosen === true
            Layout.fillWidth: true
            text: root.facts.defaultFolder ?? ""
            font: Theme.type.monoSmall
            color: Theme.palette.textTertiary
            elide: Text.ElideMiddle
        }
    }
    FileChooserDialog {
        id: picker
        fileMode: FileChooserDialog.Folder
        parentWindow: root.Window.window
        title: PreferencesWords.chooserTitle
        acceptLabel: PreferencesWords.chooserAccept
        currentFolder: root.facts.rootUrl ?? ""
        onAccepted: root.chooseFolder(selectedFolder)
    }
}
