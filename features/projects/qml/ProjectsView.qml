pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Projects

// The projects screen: every project with its counts and status, the active one marked; New Project and
// Refresh for the list; Rename, Archive or Bring back, and Delete per row.
ColumnLayout {
    id: root
    required property ProjectStore store
    readonly property alias model: screen
    // Sheets and alerts open over the whole window.
    readonly property Item overlay: Overlay.overlay

    spacing: Theme.metrics.space6

    ProjectsScreenModel {
        id: screen
        store: root.store
    }

    PageHeader {
        Layout.fillWidth: true
        title: ProjectsWords.screenTitle
        subtitle: ProjectsWords.screenSubtitle
        SecondaryButton {
            text: ProjectsWords.refresh
            systemImage: "arrow.clockwise"
            role: StatusRole.Neutral
            onClicked: screen.refresh()
        }
        PrimaryButton {
            text: ProjectsWords.newProject
            systemImage: "plus"
            role: StatusRole.Accent
            onClicked: screen.newProject()
        }
    }
    Callout {
        visible: screen.error !== ""
        text: screen.error
        role: StatusRole.Danger
    }
    Panel {
        id: panel
        padded: false
        Accessible.role: Accessible.Table
        Accessible.name: ProjectsWords.tableName

        DataTableHeader {
            id: header
            Layout.fillWidth: true
            columns: screen.columns
            leadingInset: 0
            topRadius: Theme.metrics.radiusLarge
        }
        PlainText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            visible: screen.emptyNote !== ""
            horizontalAlignment: Text.AlignHCenter
            text: screen.emptyNote
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        ListView {
            id: rows
            Layout.fillWidth: true
            // Fourteen rows at most show at once; more projects scroll, and only the rows in view (and the
            // next, for the keyboard) are built.
            Layout.preferredHeight: Math.min(count, 14) * Theme.metrics.rowHeight
            visible: count > 0
            interactive: count > 14
            clip: true
            reuseItems: true
            cacheBuffer: Theme.metrics.rowHeight
            boundsBehavior: Flickable.StopAtBounds
            model: screen.rows
            ScrollBar.vertical: ScrollBar { visible: rows.interactive }
            RevealFocus { list: rows }
            delegate: ProjectTableRow {
                width: rows.width
                columnWidths: header.columnWidths
                onActivated: screen.activate(projectId)
                onRenameClicked: screen.rename(projectId)
                onArchiveClicked: screen.archive(projectId)
                onBringBackClicked: screen.bringBack(projectId)
                onDeleteClicked: screen.askDelete(projectId)
            }
        }
    }

    // The page is at least as tall as the window's screen area: the room left over goes below the list, not
    // between the heading and the list.
    Item { Layout.fillHeight: true }

    // The sheets and the alert are made while the screen asks for them, over the whole window, and go with
    // the request.
    Loader {
        active: screen.createSheet !== null
        onActiveChanged: active ? setSource("NewProjectSheet.qml", { sheet: screen.createSheet, parent: root.overlay })
                                : setSource("")
    }
    Loader {
        active: screen.renameSheet !== null
        onActiveChanged: active ? setSource("RenameProjectSheet.qml", { sheet: screen.renameSheet, parent: root.overlay })
                                : setSource("")
    }
    Loader {
        active: screen.confirmingDelete
        onActiveChanged: active ? setSource("DeleteProjectAlert.qml", { parent: root.overlay }) : setSource("")
        onLoaded: {
            const alert = item as DeleteProjectAlert
            alert.title = Qt.binding(() => screen.deleteTitle)
            alert.confirmed.connect(screen.confirmDelete)
            alert.cancelled.connect(screen.cancelDelete)
        }
    }
}
