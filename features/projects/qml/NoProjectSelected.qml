import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Projects

// Stands in for a project screen while no project is active: a loading line while the projects load,
// else the prompt and the way to the projects screen.
Panel {
    id: root
    property bool loading: false
    /// "Manage Projects".
    signal manage()

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.metrics.space8
        Layout.bottomMargin: Theme.metrics.space8
        spacing: Theme.metrics.space5
        PanelIcon {
            Layout.alignment: Qt.AlignHCenter
            systemImage: "square.stack.3d.up"
            role: StatusRole.Neutral
        }
        PlainText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: ProjectsWords.noProjectTitle(root.loading)
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        PlainText {
            Layout.fillWidth: true
            visible: !root.loading
            horizontalAlignment: Text.AlignHCenter
            text: ProjectsWords.noProjectBody
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            Layout.alignment: Qt.AlignHCenter
            visible: !root.loading
            text: ProjectsWords.manageProjects
            role: StatusRole.Accent
            onClicked: root.manage()
        }
    }
}
