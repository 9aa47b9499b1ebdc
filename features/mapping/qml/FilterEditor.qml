import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

// The row filter form of one table pair: a WHERE condition typed as the draft and stored by "Apply" alone,
// exactly as typed. It holds no state: the owner keeps the draft, sizes the form (420 wide) and closes it.
ColumnLayout {
    id: root
    property string table
    property alias draft: field.text
    readonly property alias field: field
    signal commit()

    spacing: Theme.metrics.space5

    PlainText {
        Layout.fillWidth: true
        text: MappingWords.filterRowsIn(root.table)
        font: Theme.type.heading
        color: Theme.palette.textPrimary
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    PlainText {
        Layout.fillWidth: true
        text: MappingWords.filterHelp
        font: Theme.type.caption
        color: Theme.palette.textSecondary
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    PindrelTextField {
        id: field
        Layout.fillWidth: true
        monospaced: true
        prompt: MappingWords.filterPrompt
        accessibleName: MappingWords.filterRowsIn(root.table)
    }
    RowLayout {
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        PrimaryButton {
            text: MappingWords.apply
            role: StatusRole.Accent
            onClicked: root.commit()
        }
    }
}
