pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Connections

// The connections table: the search and count toolbar, the header and one row per listed connection.
// The name and address share what the fixed columns leave, so that the row's actions stay inside the
// narrowest page; the rows take the room the window leaves below them and scroll inside it.
ColumnLayout {
    id: root
    required property ConnectionsModel model
    readonly property var columns: [
        TableKit.column({ title: ConnectionsWords.nameColumn, kind: ColumnKind.Text }),
        TableKit.column({ title: ConnectionsWords.roleColumn, width: 72, kind: ColumnKind.Text }),
        TableKit.column({ title: ConnectionsWords.engineColumn, width: 96, kind: ColumnKind.Text }),
        TableKit.column({ title: ConnectionsWords.addressColumn, kind: ColumnKind.Text }),
        TableKit.column({ title: ConnectionsWords.healthColumn, width: 190, kind: ColumnKind.Text }),
        TableKit.column({ title: "", width: 96, kind: ColumnKind.Text })
    ]
    readonly property real rowHeight: Theme.metrics.space8 + Theme.metrics.space4
    /// What the window leaves between the rows' top and its bottom edge (less the screen's margin), at
    /// least a few rows.
    readonly property real listRoom: Math.max(3 * rowHeight,
                                              roomBelow.room - Theme.metrics.space7 - Theme.metrics.hairline)
    spacing: 0

    RoomBelow {
        id: roomBelow
        item: list
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.metrics.space5
        spacing: Theme.metrics.space5
        SearchField {
            Layout.fillWidth: true
            Layout.maximumWidth: 280
            prompt: ConnectionsWords.searchPrompt
            accessibleName: ConnectionsWords.searchName
            text: root.model.search
            onTextEdited: root.model.search = text
        }
        Item { Layout.fillWidth: true }
        CountPill {
            count: root.model.count
            label: root.model.countLabel
            role: StatusRole.Accent
            systemImage: "cylinder.split.1x2"
        }
        CountPill {
            count: root.model.unreachableCount
            label: ConnectionsWords.unreachable
            role: StatusRole.Danger
            systemImage: "exclamationmark.triangle.fill"
        }
    }

    ConnectionsRowLook {
        id: rowLook
        widths: header.columnWidths
        rowHeight: root.rowHeight
    }

    DataTableHeader {
        id: header
        Layout.fillWidth: true
        columns: root.columns
        leadingInset: 0
    }

    Item {
        id: listSlot
        Layout.fillWidth: true
        Layout.preferredHeight: list.height
        implicitHeight: list.height

        ListView {
            id: list
            // Sized here rather than by the layout, so that a new list's rows exist as soon as it is set.
            width: parent.width
            height: Math.min(Math.max(1, count) * root.rowHeight, root.listRoom)
            onCountChanged: forceLayout()
            clip: true
            reuseItems: true
            // Rows hold controls: once the keyboard is in the table, one more row is built, so that Tab reaches
            // the row after the last in view; till then only the rows in view are.
            cacheBuffer: activeFocus ? Theme.metrics.rowHeight : 0
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.rows
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.Table
            Accessible.name: ConnectionsWords.tableName
            RevealFocus { list: list }
            delegate: ConnectionRow {
                id: connectionRow
                width: list.width
                rows: root.model.rows
                look: rowLook
                onEdit: root.model.openEdit(connectionRow.connectionID)
                onCheck: root.model.validate(connectionRow.connectionID)
                onRemove: root.model.delete_(connectionRow.connectionID)
            }
        }
    }
}
