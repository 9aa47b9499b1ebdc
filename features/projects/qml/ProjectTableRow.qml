import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Projects

// One project in the projects table: the name (with a pill on the active project), the three counts, the
// status, and the row's actions at its trailing end.
DataTableRow {
    id: row
    required property string projectId
    required property string name
    required property bool isActive
    required property bool isArchived
    required property string connections
    required property string plans
    required property string runs
    required property string status
    required property int statusRole
    required property bool canDelete
    required property string deleteHelp
    /// The widths of the five columns, from the header.
    property var columnWidths: []
    signal renameClicked()
    signal archiveClicked()
    signal bringBackClicked()
    signal deleteClicked()

    isSelected: isActive
    isStriped: false

    Item {
        id: nameCell
        width: row.columnWidths[0] ?? 0
        height: row.height
        readonly property string accessibleText: row.isActive ? row.name + ", " + ProjectsWords.activePill : row.name
        TextMetrics {
            id: nameWidth
            font: TableKit.cellFont(ColumnKind.Identifier, Theme.type)
            text: row.name
        }
        Row {
            height: parent.height
            spacing: Theme.metrics.space4
            TableCellText {
                width: Math.min(Math.ceil(nameWidth.advanceWidth) + 1,
                                nameCell.width - (namePill.visible ? namePill.width + Theme.metrics.space4 : 0))
                text: row.name
                kind: ColumnKind.Identifier
                emphasis: CellEmphasis.Primary
            }
            StatusPill {
                id: namePill
                anchors.verticalCenter: parent.verticalCenter
                visible: row.isActive
                title: ProjectsWords.activePill
                role: StatusRole.Ok
                showsDot: false
            }
        }
    }
    TableCellText {
        width: row.columnWidths[1] ?? 0
        text: row.connections
    }
    TableCellText {
        width: row.columnWidths[2] ?? 0
        text: row.plans
    }
    TableCellText {
        width: row.columnWidths[3] ?? 0
        text: row.runs
    }
    Item {
        width: row.columnWidths[4] ?? 0
        height: row.height
        readonly property string accessibleText: row.status
        StatusPill {
            anchors.verticalCenter: parent.verticalCenter
            title: row.status
            role: row.statusRole
            showsDot: true
        }
    }
    // The actions take what the columns leave and sit at its trailing end.
    Item {
        width: Math.max(0, row.width - x - 2 * Theme.metrics.space5)
        height: row.height
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.space3
            IconButton {
                systemImage: "pencil"
                help: ProjectsWords.rename
                onClicked: row.renameClicked()
            }
            IconButton {
                visible: !row.isArchived
                systemImage: "archivebox"
                help: ProjectsWords.archive
                onClicked: row.archiveClicked()
            }
            IconButton {
                visible: row.isArchived
                systemImage: "tray.and.arrow.up"
                help: ProjectsWords.bringBack
                onClicked: row.bringBackClicked()
            }
            // A disabled button hears no pointer, so the holder shows why it is disabled.
            Item {
                implicitWidth: deleteButton.implicitWidth
                implicitHeight: deleteButton.implicitHeight
                IconButton {
                    id: deleteButton
                    objectName: "deleteButton"
                    anchors.fill: parent
                    enabled: row.canDelete
                    opacity: enabled ? 1 : 0.4
                    systemImage: "trash"
                    help: row.deleteHelp
                    onClicked: row.deleteClicked()
                }
                HoverHandler {
                    id: disabledHover
                    enabled: !row.canDelete
                }
                // A disabled button takes no click; without this one it would reach the row beneath and
                // switch the active project.
                MouseArea {
                    anchors.fill: parent
                    enabled: !row.canDelete
                    acceptedButtons: Qt.AllButtons
                }
                ToolTip.visible: disabledHover.hovered
                ToolTip.delay: 600
                ToolTip.text: row.deleteHelp
            }
        }
    }
}
