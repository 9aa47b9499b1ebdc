import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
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
            const list = popover.item as SwitcherPopover
            if (list)
                showingList ? list.open() : list.close()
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
        onActiveChanged: if (active) setSource("SwitcherPopover.qml", { switcher: switcher, anchor: control })
    }

    // The new-project sheet is made while the switcher asks for it, over the whole window.
    Loader {
        active: switcher.sheet !== null
        onActiveChanged: active ? setSource("NewProjectSheet.qml", { sheet: switcher.sheet, parent: root.overlay })
                                : setSource("")
    }
}
