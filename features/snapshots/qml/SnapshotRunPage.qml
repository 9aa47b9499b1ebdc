pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Snapshots

// The live view of the watched copy: header with back, stop and resume; the screen's error; the state
// banner; what to try; the figures; the timing note; the overall progress; the change-capture note; and
// the per-table grid. Everything it shows is the model's.
ColumnLayout {
    id: root
    required property SnapshotsModel model
    readonly property SnapshotRunFigures run: model.watched
    signal back()
    readonly property var columns: [
        TableKit.column({ title: SnapshotsWords.tableColumn, width: 260, narrows: true, kind: ColumnKind.Identifier,
                          role: "table" }),
        TableKit.column({ title: SnapshotsWords.rowsCopiedColumn, width: 150, narrows: true, kind: ColumnKind.Identifier,
                          role: "rowsCopied" }),
        TableKit.column({ title: SnapshotsWords.clearedColumn, width: 110, narrows: true, kind: ColumnKind.Text,
                          role: "cleared" }),
        TableKit.column({ title: SnapshotsWords.stateColumn, width: 110, kind: ColumnKind.Control, role: "statePill" }),
        TableKit.column({ title: SnapshotsWords.timeColumn, width: 90, narrows: true, kind: ColumnKind.Text, role: "time" }),
        TableKit.column({ title: SnapshotsWords.rateColumn, width: 90, narrows: true, kind: ColumnKind.Identifier,
                          role: "rate" }),
        TableKit.column({ title: SnapshotsWords.progressColumn, least: 140, kind: ColumnKind.Control, role: "progress" })
    ]
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: root.run.title
        subtitle: root.run.subtitle
        SecondaryButton {
            text: SnapshotsWords.allSnapshots
            systemImage: "chevron.left"
            onClicked: root.back()
        }
        // Stop and Resume are offered by few runs: made only when offered.
        Loader {
            active: root.run.showsStop
            visible: active
            source: "SnapshotRunStop.qml"
            onLoaded: {
                const stop = item as SnapshotRunStop
                stop.model = root.model
                stop.run = root.run
            }
        }
        Loader {
            active: root.run.showsResume
            visible: active
            source: "SnapshotRunResume.qml"
            onLoaded: {
                const resume = item as SnapshotRunResume
                resume.model = root.model
                resume.run = root.run
            }
        }
    }

    Flickable {
        id: scroller
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            width: scroller.width
            spacing: Theme.metrics.space6

            // The parts a run seldom shows are made only when shown.
            Loader {
                Layout.fillWidth: true
                active: root.model.error !== ""
                visible: active
                source: "SnapshotRunError.qml"
                onLoaded: (item as SnapshotRunError).model = root.model
            }
            Callout {
                visible: root.run.hasBanner
                text: root.run.bannerText
                role: root.run.bannerRole
            }
            Loader {
                Layout.fillWidth: true
                active: root.run.remedy !== ""
                visible: active
                source: "SnapshotRunRemedy.qml"
                onLoaded: (item as SnapshotRunRemedy).run = root.run
            }
            Panel {
                Layout.fillWidth: true
                MetricStrip { metrics: root.run.copyFigures }
            }
            Panel {
                Layout.fillWidth: true
                MetricStrip { metrics: root.run.timeFigures }
            }
            Callout {
                visible: root.run.timingNote !== ""
                text: root.run.timingNote
                role: StatusRole.Info
            }
            Panel {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space4
                    RowLayout {
                        Layout.fillWidth: true
                        Eyebrow { text: SnapshotsWords.overallProgress }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.space5 }
                        PlainText {
                            text: root.run.overallLabel
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                        }
                    }
                    ProgressBar {
                        visible: root.run.hasOverallBar
                        Layout.fillWidth: true
                        fraction: root.run.overallFraction
                        Accessible.name: SnapshotsWords.overallProgress
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: !root.run.hasOverallBar
                        visible: active
                        source: "SnapshotRunNoEstimate.qml"
                    }
                }
            }
            Loader {
                Layout.fillWidth: true
                active: root.run.hasFollowNote
                visible: active
                source: "SnapshotRunFollowNote.qml"
                onLoaded: (item as SnapshotRunFollowNote).run = root.run
            }
            Panel {
                id: grid
                Layout.fillWidth: true
                padded: false
                Layout.preferredHeight: Theme.metrics.headerHeight
                                        + (root.run.tables.count === 0
                                           ? emptyLine.implicitHeight + 2 * Theme.metrics.space7
                                           : Math.min(root.run.tables.count, 14) * Theme.metrics.rowHeight) + 2
                Flickable {
                    id: wideGrid
                    Layout.fillWidth: true
                    Layout.preferredHeight: grid.height
                    // The names and figures narrow first so that the state stays in sight; narrower still, the
                    // grid scrolls sideways.
                    contentWidth: Math.max(width, TableKit.narrowest(root.columns, 0, Theme.metrics))
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.horizontal: sideways.bar
                    SidewaysScrollBar {
                        id: sideways
                        flickable: wideGrid
                    }
                    // The rows and their text cells are laid out in C++; the state and the progress are controls.
                    DataTable {
                        id: tables
                        width: wideGrid.contentWidth
                        height: Theme.metrics.headerHeight + Math.min(root.run.tables.count, 14) * Theme.metrics.rowHeight
                        topRadius: Theme.metrics.radiusLarge
                        striped: false
                        accessibleName: SnapshotsWords.tablesTitle
                        columns: root.columns
                        model: root.run.tables
                        controls: ({ statePill: stateCell, progress: progressCell })
                        Component {
                            id: stateCell
                            SnapshotTableState {}
                        }
                        Component {
                            id: progressCell
                            SnapshotTableProgress { columnWidth: tables.columnWidths[6] ?? 0 }
                        }
                    }
                    Loader {
                        id: emptyLine
                        active: root.run.tables.count === 0
                        visible: active
                        y: Theme.metrics.headerHeight + Theme.metrics.space7
                        width: wideGrid.contentWidth
                        source: "SnapshotRunNoTables.qml"
                    }
                }
            }
        }
    }
}
