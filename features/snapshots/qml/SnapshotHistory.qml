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
        TableKit.column({ title: SnapshotsWords.snapshotColumn, width: 260, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SnapshotsWords.startedColumn, width: 170, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SnapshotsWords.rowsCopiedColumn, width: 130, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SnapshotsWords.tablesColumn, width: 100, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SnapshotsWords.tookColumn, width: 110, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SnapshotsWords.stateColumn, width: 150, kind: ColumnKind.Text }),
        TableKit.column({ title: "", least: 4 * 28, kind: ColumnKind.Text })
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

    Callout {
        visible: root.model.error !== ""
        text: root.model.error
        role: StatusRole.Danger
    }
    Callout {
        visible: root.model.connectionCount <= 0 && !root.model.loading && root.model.loaded
        text: SnapshotsWords.noConnections
        role: StatusRole.Info
    }

    Panel {
        id: tablePanel
        padded: false
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(header.height + Math.max(1, root.model.runs.count) * Theme.metrics.rowHeight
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
            ScrollBar.horizontal: ScrollBar {}
            ColumnLayout {
                width: wide.contentWidth
                height: wide.height
                spacing: 0
                DataTableHeader {
                    id: header
                    Layout.fillWidth: true
                    columns: root.columns
                    topRadius: Theme.metrics.radiusLarge
                }
                PlainText {
                    visible: root.model.runs.count === 0 && (root.model.loading || root.model.loaded)
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.metrics.space8
                    Layout.bottomMargin: Theme.metrics.space8
                    horizontalAlignment: Text.AlignHCenter
                    text: root.model.loading ? SnapshotsWords.loading : SnapshotsWords.noRuns
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                }
                ListView {
                    id: list
                    visible: root.model.runs.count > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    reuseItems: true
                    // Rows are made as they scroll in, never ahead: a screenful is all that is built.
                    cacheBuffer: 0
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.model.runs
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.role: Accessible.Table
                    Accessible.name: SnapshotsWords.title
                    delegate: SnapshotHistoryRow {
                        width: list.width
                        columnWidths: header.columnWidths
                        snapshots: root.model
                        onRename: root.renameRun(root.model.runs.row(index))
                        onRemove: root.deleteRun(root.model.runs.row(index))
                    }
                }
            }
        }
    }

    Item { Layout.fillHeight: true }
}
