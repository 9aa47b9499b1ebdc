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
        Accessible.name: ProjectsWords.popoverTitle

        Eyebrow {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space5
            Layout.rightMargin: Theme.metrics.space5
            Layout.topMargin: Theme.metrics.space5
            Layout.bottomMargin: Theme.metrics.space3
            text: ProjectsWords.popoverTitle
            Accessible.role: Accessible.Heading
            Accessible.name: ProjectsWords.popoverTitle
        }
        PlainText {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            visible: root.switcher.listNote !== ""
            text: root.switcher.listNote
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        // Every project of the engine is listed: a screenful shows at once and the rest scroll, and only the
        // rows in view (and the next, for the keyboard) are built.
        ListView {
            id: projects
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
            interactive: contentHeight > height
            clip: true
            reuseItems: true
            cacheBuffer: Theme.metrics.rowHeight
            boundsBehavior: Flickable.StopAtBounds
            model: root.switcher.rows
            ScrollBar.vertical: ScrollBar { visible: projects.interactive }
            RevealFocus { list: projects }
            delegate: ProjectRow {
                required property string projectId
                required property string name
                required property string counts
                required property bool isActive
                width: projects.width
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
            text: ProjectsWords.newProjectAction
            systemImage: "plus"
            onClicked: root.switcher.newProject()
        }
        PopoverAction {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.metrics.space4
            text: ProjectsWords.manageProjectsAction
            systemImage: "slider.horizontal.3"
            onClicked: root.switcher.manage()
        }
    }
}
