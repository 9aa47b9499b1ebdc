pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Snapshots

// The history: the header with Refresh and New Snapshot, the error and no-connections callouts, and the
// table of runs with each row's actions.
ColumnLayout {
    id: root
    required property SnapshotsModel model
    signal newSnapshot()
    signal renameRun(var run)
    signal deleteRun(var run)
    readonly property var columns: [
        TableKit.column({ title: SnapshotsWords.snapshotColumn, width: 260, narrows: true, kind: ColumnKind.Identifier,
                          role: "name" }),
        TableKit.column({ title: SnapshotsWords.startedColumn, width: 170, narrows: true, kind: ColumnKind.Text,
                          role: "started" }),
        TableKit.column({ title: SnapshotsWords.rowsCopiedColumn, width: 130, narrows: true,
                          kind: ColumnKind.Identifier, role: "rowsCopied" }),
        TableKit.column({ title: SnapshotsWords.tablesColumn, width: 100, narrows: true, kind: ColumnKind.Text,
                          role: "tables" }),
        TableKit.column({ title: SnapshotsWords.tookColumn, width: 110, narrows: true, kind: ColumnKind.Control,
                          role: "tookCell" }),
        TableKit.column({ title: SnapshotsWords.stateColumn, width: 150, kind: ColumnKind.Control, role: "pillCell" }),
        TableKit.column({ title: "", least: 4 * 28, kind: ColumnKind.Control, role: "actionsCell" })
    ]
    /// The names and figures narrow first so that the state and the row's four actions stay in sight;
    /// narrower still, the table scrolls sideways.
    readonly property real minimumTableWidth: TableKit.narrowest(columns, 0, Theme.metrics)
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: SnapshotsWords.title
        subtitle: SnapshotsWords.subtitle
        SecondaryButton {
            text: SnapshotsWords.refresh
            systemImage: "arrow.clockwise"
            onClicked: root.model.load()
        }
        PrimaryButton {
            text: SnapshotsWords.newSnapshot
            systemImage: "plus"
            enabled: root.model.connectionCount >= 1
            onClicked: root.newSnapshot()
        }
    }

    // The callouts are made only while they show.
    Loader {
        active: root.model.error !== ""
        visible: active
        Layout.fillWidth: true
        source: "SnapshotHistoryError.qml"
        onLoaded: (item as SnapshotHistoryError).model = root.model
    }
    Loader {
        active: root.model.connectionCount <= 0 && !root.model.loading && root.model.loaded
        visible: active
        Layout.fillWidth: true
        source: "SnapshotHistoryNoConnections.qml"
    }

    Panel {
        id: tablePanel
        padded: false
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(Theme.metrics.headerHeight + Math.max(1, root.model.runs.count) * Theme.metrics.rowHeight
                                         + (root.model.runs.count === 0 ? 2 * Theme.metrics.space8 + 20 : 0) + 2,
                                         Math.max(120, root.height - tablePanel.y))
        Flickable {
            id: wide
            Layout.fillWidth: true
            Layout.preferredHeight: tablePanel.height
            // Narrow windows scroll the fixed columns sideways rather than cutting them off.
            contentWidth: Math.max(width, root.minimumTableWidth)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: sideways.bar
            SidewaysScrollBar {
                id: sideways
                flickable: wide
            }
            DataTable {
                id: table
                width: wide.contentWidth
                height: wide.height
                columns: root.columns
                model: root.model.runs
                striped: false
                topRadius: Theme.metrics.radiusLarge
                accessibleName: SnapshotsWords.title
                controls: ({ tookCell: tookCell, pillCell: pillCell, actionsCell: actionsCell })
                onActivated: (row) => root.model.watch(root.model.runs.row(row).runID)
            }
            Loader {
                active: root.model.runs.count === 0 && (root.model.loading || root.model.loaded)
                visible: active
                y: Theme.metrics.headerHeight + Theme.metrics.space8
                width: wide.contentWidth
                source: "SnapshotHistoryEmptyLine.qml"
                onLoaded: (item as SnapshotHistoryEmptyLine).model = root.model
            }
        }
    }

    // The table's control cells, made by its rows as they are made.
    Component {
        id: tookCell
        // Sized to its column and named for screen readers from C++: no bindings per row.
        SnapshotHistoryTime {}
    }
    Component {
        id: pillCell
        // A StatusPill filled from C++: no bindings per row for its title and role.
        SnapshotHistoryPill {}
    }
    Component {
        id: actionsCell
        SnapshotHistoryActions {
            snapshots: root.model
            onRename: (row) => root.renameRun(root.model.runs.row(row))
            onRemove: (row) => root.deleteRun(root.model.runs.row(row))
        }
    }

    Item { Layout.fillHeight: true }
}
