import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell

// The placeholder for a section that has no screen yet.
Panel {
    id: root
    property string sectionTitle

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.metrics.space8
        Layout.bottomMargin: Theme.metrics.space8
        spacing: Theme.metrics.space5
        PanelIcon {
            Layout.alignment: Qt.AlignHCenter
            systemImage: "hammer"
            role: StatusRole.Neutral
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: ShellWords.notBuiltYetTitle(root.sectionTitle)
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: ShellWords.notBuiltYetBody
            font: Theme.type.body
            color: Theme.palette.textSecondary
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
