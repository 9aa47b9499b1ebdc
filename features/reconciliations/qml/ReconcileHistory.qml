pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Reconciliations

// The history: header, error line, empty-state callout and the table of runs.
ColumnLayout {
    id: root
    required property ReconcileModel model
    readonly property real actionWidth: 22
    // The RUN column gives up width first when the window is narrow; every other column keeps its own.
    readonly property real runWidth: Math.max(120, Math.min(260, width - 2 * Theme.metrics.space5
        - 7 * Theme.metrics.space5 - 90 - 100 - 100 - 110 - 150 - actionWidth))
    readonly property var columns: [
        TableKit.column({ title: ReconciliationsWords.historyColumns[0], width: runWidth, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconciliationsWords.historyColumns[1], width: 90, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconciliationsWords.historyColumns[2], width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconciliationsWords.historyColumns[3], width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconciliationsWords.historyColumns[4], width: 110, kind: ColumnKind.Text }),
        TableKit.column({ title: ReconciliationsWords.historyColumns[5], width: 150, kind: ColumnKind.Text })
    ]

    /// The height of one run's row.
    readonly property real rowHeight: Theme.metrics.rowHeight + Theme.metrics.space5
    /// What the window leaves below the table's header (less the screen's margin), at least a few rows:
    /// the rows scroll inside it, so that only those on screen are made. None till the history is in a
    /// window (no room yet): rows made for a guess would be made again, and the panel's border with them.
    readonly property real listRoom: roomBelow.room === 0 ? 0
        : Math.max(3 * rowHeight, roomBelow.room - Theme.metrics.space7 - Theme.metrics.hairline)
    spacing: Theme.metrics.space6

    RoomBelow {
        id: roomBelow
        item: list
    }

    // Where the rows' cells fall and how they look, once for the whole table.
    ReconcileHistoryLook {
        id: rowLook
        widths: header.columnWidths
        width: table.width
        actionWidth: root.actionWidth
        rowHeight: root.rowHeight
    }

    PageHeader {
        Layout.fillWidth: true
        title: ReconciliationsWords.historyTitle
        subtitle: ReconciliationsWords.historySubtitle
        SecondaryButton {
            text: ReconciliationsWords.refresh
            systemImage: "arrow.clockwise"
            role: StatusRole.Neutral
            Accessible.name: text
            onClicked: root.model.load()
        }
    }

    // The callouts are made only while they show: most loads show neither.
    Loader {
        Layout.fillWidth: true
        active: root.model.hasError
        visible: active
        source: "ReconcileHistoryNotice.qml"
        onLoaded: {
            const notice = item as ReconcileHistoryNotice
            notice.failure = true
            notice.model = root.model
        }
    }

    Loader {
        Layout.fillWidth: true
        active: root.model.showsEmptyCallout
        visible: active
        source: "ReconcileHistoryNotice.qml"
        onLoaded: (item as ReconcileHistoryNotice).model = root.model
    }

    Panel {
        id: panel
        Layout.fillWidth: true
        level: SurfaceLevel.Panel
        padded: false
        fillsHeight: false
        density: PanelDensity.Comfortable

        // Sized from the panel, not from its rows. Its parts are placed by bindings rather than by a positioner:
        // a positioner moves them only at its own polish, after the list has made rows for where it stood
        // before, and the list would make rows that the move leaves out of view.
        Item {
            id: table
            Layout.fillWidth: true
            Layout.preferredWidth: panel.width
            width: panel.width
            implicitHeight: list.y + (list.visible ? list.height : 0)
            Accessible.role: Accessible.Table
            Accessible.name: ReconciliationsWords.historyTable

            DataTableHeader {
                id: header
                width: table.width
                columns: root.columns
                leadingInset: 0
            }
            Loader {
                id: emptyLine
                y: header.height
                width: table.width
                active: root.model.runs.count === 0 && root.model.emptyLine !== ""
                visible: active
                source: "ReconcileHistoryEmptyLine.qml"
                onLoaded: (item as ReconcileHistoryEmptyLine).model = root.model
            }
            ListView {
                id: list
                y: header.height + (emptyLine.visible ? emptyLine.height : 0)
                width: table.width
                height: count > 0 ? Math.min(count * root.rowHeight, root.listRoom) : 0
                visible: count > 0
                onCountChanged: forceLayout()
                clip: true
                reuseItems: true
                // Rows hold controls: once the keyboard is in the history, one more row is built, so that Tab
                // reaches the row after the last in view; till then only the rows in view are.
                cacheBuffer: activeFocus ? Theme.metrics.rowHeight : 0
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.runs
                ScrollBar.vertical: ScrollBar {}
                RevealFocus { list: list }
                delegate: ReconcileHistoryRow {
                    look: rowLook
                    runs: root.model.runs
                    onOpen: runID => root.model.watch(runID)
                    onStop: runID => root.model.cancel(runID)
                    onRemove: runID => root.model.askDelete(runID)
                }
            }
        }
    }
}
