pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Schedules

// The schedule table: six fixed columns in a panel that follows the visible width but never narrows
// below the columns' need; a narrower page scrolls it sideways. Keeps no state; every action goes out.
Flickable {
    id: root
    required property SchedulesModel model
    signal edit(string id)
    signal remove(string id)
    signal openRun(string kind, string runID, string planID)

    readonly property var columns: [
        TableKit.column({ title: SchedulesWords.scheduleColumn, width: 210, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SchedulesWords.modeColumn, width: 120, kind: ColumnKind.Text }),
        TableKit.column({ title: SchedulesWords.cadenceColumn, width: 205, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SchedulesWords.nextRunColumn, width: 115, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: SchedulesWords.lastResultColumn, width: 130, kind: ColumnKind.Text }),
        TableKit.column({ title: "", width: 175, kind: ColumnKind.Text })
    ]
    readonly property alias columnWidths: header.columnWidths
    // The row's file is read with the table, so that a slot's first row is not left waiting on the file too.
    readonly property Component rowFile: Qt.createComponent("ScheduleRow.qml")
    // The names and times narrow first so that the mode, the last result and the row's buttons stay in
    // sight; narrower still, the table scrolls sideways.
    readonly property real minimumWidth: TableKit.narrowest(columns, 0, Theme.metrics)

    implicitHeight: panel.implicitHeight + (contentWidth > width ? hbar.height : 0)
    contentWidth: panel.width
    contentHeight: panel.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.role: Accessible.Table
    Accessible.name: SchedulesWords.title
    ScrollBar.horizontal: ScrollBar {
        id: hbar
        policy: root.contentWidth > root.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Panel {
        id: panel
        width: Math.max(root.width, root.minimumWidth)
        padded: false
        Column {
            Layout.fillWidth: true
            DataTableHeader {
                id: header
                width: parent.width
                columns: root.columns
                topRadius: Theme.metrics.radiusLarge
            }
            ListView {
                id: rows
                width: header.width
                // Fourteen rows at most show at once; more schedules scroll, and only the rows in view (and
                // the next, for the keyboard) are built.
                height: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
                interactive: contentHeight > height
                clip: true
                cacheBuffer: Theme.metrics.rowHeight
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                ScrollBar.vertical: ScrollBar { visible: rows.interactive }
                RevealFocus { list: rows }
                // A row with its buttons takes tens of milliseconds to build: made one after another between
                // frames, a screenful of them never holds the window still.
                delegate: Item {
                    id: slot
                    required property var model
                    width: rows.width
                    height: (made.item as ScheduleRow)?.height ?? 48
                    Loader {
                        id: made
                        width: parent.width
                        asynchronous: true
                        Component.onCompleted: setSource("ScheduleRow.qml", { table: root, values: slot.model })
                    }
                }
            }
        }
    }
}
