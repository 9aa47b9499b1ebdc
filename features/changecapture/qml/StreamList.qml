pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.ChangeCapture

// The list of the page: header, the failure or empty-project callout, the streams table and the plans that
// no stream follows yet.
ColumnLayout {
    id: root
    required property CDCModel model
    signal openStream(string planID)
    signal startPlan(string planID)
    // The columns of names and figures narrow first so that the state, the deletes and the Stop or Start
    // button stay in sight; narrower still, the table scrolls sideways.
    readonly property var columns: [
        TableKit.column({ title: ChangeCaptureWords.planColumn, width: 200, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.stateColumn, width: 130, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.positionColumn, width: 230, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.cyclesColumn, width: 80, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.rowsAppliedColumn, width: 120, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ChangeCaptureWords.deletesColumn, width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: "", least: 90, kind: ColumnKind.Text })
    ]
    readonly property real tableWidth: Math.max(width, TableKit.narrowest(columns, 0, Theme.metrics))
    readonly property bool scrolls: tableWidth > width
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: ChangeCaptureWords.title
        subtitle: ChangeCaptureWords.subtitle
        SecondaryButton {
            text: ChangeCaptureWords.refresh
            systemImage: "arrow.clockwise"
            Accessible.name: ChangeCaptureWords.refresh
            onClicked: root.model.refresh()
        }
    }

    Callout {
        Layout.fillWidth: true
        visible: root.model.error !== ""
        text: root.model.error
        role: StatusRole.Danger
        reportable: true
    }

    Callout {
        Layout.fillWidth: true
        visible: root.model.showsEmpty
        text: ChangeCaptureWords.noPlans
        role: StatusRole.Info
        reportable: true
    }

    Panel {
        Layout.fillWidth: true
        visible: root.model.streamRows.count > 0
        padded: false
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: table.implicitHeight + (root.scrolls ? hbar.height : 0)
            contentWidth: root.tableWidth
            contentHeight: table.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {
                id: hbar
                policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            ColumnLayout {
                id: table
                width: root.tableWidth
                spacing: 0
                Accessible.role: Accessible.Table
                Accessible.name: ChangeCaptureWords.streams
                DataTableHeader {
                    id: header
                    Layout.fillWidth: true
                    columns: root.columns
                    topRadius: Theme.metrics.radiusLarge
                }
                ListView {
                    id: streams
                    Layout.fillWidth: true
                    // Fourteen rows at most show at once; more streams scroll, and only the rows in view (and
                    // the next, for the keyboard) are built.
                    Layout.preferredHeight: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
                    interactive: contentHeight > height
                    clip: true
                    reuseItems: true
                    cacheBuffer: Theme.metrics.rowHeight
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.model.streamRows
                    ScrollBar.vertical: ScrollBar { visible: streams.interactive }
                    RevealFocus { list: streams }
                    delegate: StreamRow {
                        width: streams.width
                        columnWidths: header.columnWidths
                        onOpen: root.openStream(planID)
                        onStop: root.model.stopStream(planID)
                        onStart: root.startPlan(planID)
                    }
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        visible: root.model.unfollowedRows.count > 0
        title: ChangeCaptureWords.unfollowedTitle
        subtitle: ChangeCaptureWords.unfollowedSubtitle
        systemImage: "antenna.radiowaves.left.and.right"
        padded: false
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            ListView {
                id: unfollowed
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
                interactive: contentHeight > height
                clip: true
                reuseItems: true
                cacheBuffer: Theme.metrics.rowHeight
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.unfollowedRows
                ScrollBar.vertical: ScrollBar { visible: unfollowed.interactive }
                RevealFocus { list: unfollowed }
                delegate: DataTableRow {
                    id: planRow
                    required property string planID
                    required property string name
                    required property string route
                    required property bool snapshotting
                    width: unfollowed.width
                    isStriped: false
                    // Tall enough for the button it holds, so one row's button never reaches the next.
                    implicitHeight: Math.max(Theme.metrics.rowHeight, startButton.implicitHeight + 2 * Theme.metrics.space2)
                    height: implicitHeight
                    TableCellText {
                        width: 240
                        text: planRow.name
                        kind: ColumnKind.Identifier
                    }
                    TableCellText {
                        width: Math.max(0, planRow.width - 240 - actionCell.width - 4 * Theme.metrics.space5)
                        text: planRow.route
                        kind: ColumnKind.Text
                    }
                    Item {
                        id: actionCell
                        width: 140
                        height: planRow.height
                        property string accessibleText: planRow.snapshotting ? ChangeCaptureWords.snapshotting : ""
                        StatusPill {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: planRow.snapshotting
                            title: ChangeCaptureWords.snapshotting
                            role: StatusRole.Info
                        }
                        SecondaryButton {
                            id: startButton
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !planRow.snapshotting
                            text: ChangeCaptureWords.startCapture
                            Accessible.name: ChangeCaptureWords.actionName(ChangeCaptureWords.startCapture, planRow.name)
                            onClicked: root.startPlan(planRow.planID)
                        }
                    }
                }
            }
        }
    }
}
