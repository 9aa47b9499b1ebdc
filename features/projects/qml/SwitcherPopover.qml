pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Projects

// The switcher's pop-over: the projects one can switch to, New Project and Manage Projects.
Popup {
    id: root
    required property ProjectSwitcherModel switcher
    /// The control the list hangs from.
    required property Item anchor

    objectName: "switcherPopover"
    parent: root.anchor
    y: root.anchor.height + Theme.metrics.space3
    width: 300
    padding: 0
    // Modal without a dim: a click outside only closes the list and reaches nothing behind it.
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.switcher.showingList = false

    background: Item {
        Surface {
            anchors.fill: parent
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusLarge
        }
    }
    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.PopupMenu
        Accessible.name: ProjectsText.popoverTitle

        Eyebrow {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space5
            Layout.rightMargin: Theme.metrics.space5
            Layout.topMargin: Theme.metrics.space5
            Layout.bottomMargin: Theme.metrics.space3
            text: ProjectsText.popoverTitle
            Accessible.role: Accessible.Heading
            Accessible.name: ProjectsText.popoverTitle
        }
        PlainText {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            visible: root.switcher.listNote !== ""
            text: root.switcher.listNote
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        Repeater {
            model: root.switcher.rows
            delegate: ProjectRow {
                required property string projectId
                required property string name
                required property string counts
                required property bool isActive
                Layout.fillWidth: true
                title: name
                detail: counts
                active: isActive
                onClicked: root.switcher.choose(projectId)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space3
            Layout.bottomMargin: Theme.metrics.space3
            implicitHeight: Theme.metrics.hairline
            color: Theme.palette.hairline
        }
        PopoverAction {
            Layout.fillWidth: true
            text: ProjectsText.newProjectAction
            systemImage: "plus"
            onClicked: root.switcher.newProject()
        }
        PopoverAction {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.metrics.space4
            text: ProjectsText.manageProjectsAction
            systemImage: "slider.horizontal.3"
            onClicked: root.switcher.manage()
        }
    }
}
