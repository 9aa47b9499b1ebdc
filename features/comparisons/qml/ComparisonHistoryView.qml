import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Comparisons

// The history: the header with Refresh and New Comparison, the error and no-plans callouts, and the table
// of runs (lazy, so thousands of runs scroll as one).
ColumnLayout {
    id: root
    required property CompareModel model
    signal newComparison()
    signal deleteRequested(string runID)
    readonly property var columns: [
        TableKit.column({ title: "RUN", width: 280, kind: ColumnKind.Text }),
        TableKit.column({ title: "PLAN", width: 200, kind: ColumnKind.Text }),
        TableKit.column({ title: "TABLES", width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: "DRIFT", width: 120, kind: ColumnKind.Text }),
        TableKit.column({ title: "TOOK", width: 100, kind: ColumnKind.Text }),
        TableKit.column({ title: "STATUS", width: 150, kind: ColumnKind.Text }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: "Compare"
        subtitle: "Checks a plan's target against its source, row by row. Reads only; nothing is changed."
        SecondaryButton {
            text: "Refresh"
            systemImage: "arrow.clockwise"
            onClicked: root.model.load()
        }
        PrimaryButton {
            text: "New Comparison"
            systemImage: "plus"
            enabled: root.model.hasPlans
            onClicked: root.newComparison()
        }
    }

    Callout {
        Layout.fillWidth: true
        visible: root.model.error !== ""
        text: root.model.error
        role: StatusRole.Danger
    }
    Callout {
        Layout.fillWidth: true
        visible: !root.model.hasPlans && !root.model.loading && root.model.plansLoaded
        text: "There are no plans in this project yet. A comparison checks a plan's two sides, so build one on the Plans screen first."
        role: StatusRole.Info
    }

    Panel {
        Layout.fillWidth: true
        Layout.fillHeight: true
        padded: false
        fillsHeight: true
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            DataTableHeader {
                Layout.fillWidth: true
                columns: root.columns
                leadingInset: 0
                topRadius: Theme.metrics.radiusLarge
            }
            PlainText {
                Layout.fillWidth: true
                Layout.topMargin: Theme.metrics.space8
                Layout.bottomMargin: Theme.metrics.space8
                visible: root.model.history.count === 0 && (root.model.loading || root.model.runsLoaded)
                horizontalAlignment: Text.AlignHCenter
                text: root.model.loading ? "Loading\u2026" : "Nothing has been compared in this project yet."
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
            ListView {
                id: list
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: root.model.history.count > 0 ? Theme.metrics.rowHeight * Math.min(4, root.model.history.count) : 0
                visible: root.model.history.count > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.history
                reuseItems: true
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.Table
                Accessible.name: "Comparisons"
                delegate: ComparisonHistoryRow {
                    width: list.width
                    columns: root.columns
                    onOpen: runID => root.model.watch(runID)
                    onStop: runID => root.model.cancel(runID)
                    onRemove: runID => root.deleteRequested(runID)
                }
            }
        }
    }
}
