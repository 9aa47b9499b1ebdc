import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQml.Models
import Pindrel.Design
import Pindrel.Projects

// The control at the head of the sidebar: the active project with its caption, a pop-over list of the
// projects one can switch to, and the new-project sheet.
Item {
    id: root
    required property ProjectStore store
    /// "Manage Projects…": show the projects screen.
    signal manage()
    readonly property alias model: switcher
    // Sheets and alerts open over the whole window.
    readonly property Item overlay: Overlay.overlay

    implicitWidth: control.implicitWidth
    implicitHeight: control.implicitHeight

    ProjectSwitcherModel {
        id: switcher
        store: root.store
        onManageRequested: root.manage()
        onShowingListChanged: {
            if (showingList)
                popover.active = true
            if (popover.item)
                showingList ? popover.item.open() : popover.item.close()
        }
    }

    T.AbstractButton {
        id: control
        objectName: "switcherControl"
        width: root.width
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        padding: Theme.metrics.space4
        implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        Accessible.role: Accessible.Button
        Accessible.name: switcher.title
        Accessible.description: switcher.caption
        onClicked: switcher.toggleList()

        contentItem: RowLayout {
            spacing: Theme.metrics.space4
            PanelIcon {
                systemImage: "square.stack.3d.up"
                role: StatusRole.Accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    Layout.fillWidth: true
                    text: switcher.title
                    textFormat: Text.PlainText
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: switcher.caption
                    textFormat: Text.PlainText
                    font: Theme.type.micro
                    color: Theme.palette.textTertiary
                    Accessible.ignored: true
                }
            }
            SymbolIcon {
                name: "chevron.up.chevron.down"
                size: 9
                font.weight: Font.DemiBold
                color: Theme.palette.textTertiary
            }
        }
        background: Rectangle {
            radius: Theme.metrics.radiusMedium
            color: Theme.palette.panelRaised
            border.color: Theme.palette.hairline
            border.width: Theme.metrics.hairline
            FocusRing {
                anchors.fill: parent
                radius: Theme.metrics.radiusMedium
                visible: control.visualFocus
            }
        }
    }

    // The list is built when it first opens, not before the window's first frame.
    Loader {
        id: popover
        active: false
        sourceComponent: Popup {
            objectName: "switcherPopover"
            parent: control
            y: control.height + Theme.metrics.space3
            width: 300
            padding: 0
            // Modal without a dim: a click outside only closes the list and reaches nothing behind it.
            modal: true
            dim: false
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            onClosed: switcher.showingList = false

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
                    visible: switcher.listNote !== ""
                    text: switcher.listNote
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                }
                Repeater {
                    model: switcher.rows
                    delegate: ProjectRow {
                        required property string projectId
                        required property string name
                        required property string counts
                        required property bool isActive
                        Layout.fillWidth: true
                        title: name
                        detail: counts
                        active: isActive
                        onClicked: switcher.choose(projectId)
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
                    onClicked: switcher.newProject()
                }
                PopoverAction {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.metrics.space4
                    text: ProjectsText.manageProjectsAction
                    systemImage: "slider.horizontal.3"
                    onClicked: switcher.manage()
                }
            }
        }
    }

    Instantiator {
        model: switcher.sheet ? [switcher.sheet] : []
        delegate: NewProjectSheet {
            required property var modelData
            parent: root.overlay
            sheet: modelData
        }
    }
}
