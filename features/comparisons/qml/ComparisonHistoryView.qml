pragma ComponentBehavior: Bound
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
    // The columns of figures and names narrow first so that the status and the row's stop or delete button
    // stay in sight; narrower still, the table scrolls.
    readonly property var columns: [
        TableKit.column({ title: ComparisonsWords.columnRun, width: 280, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnPlan, width: 200, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnTables, width: 100, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnDrift, width: 120, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnTook, width: 100, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: ComparisonsWords.columnStatus, width: 150, kind: ColumnKind.Text }),
        TableKit.column({ title: "", least: Theme.metrics.rowHeight, kind: ColumnKind.Text })
    ]
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: ComparisonsWords.historyTitle
        subtitle: ComparisonsWords.historySubtitle
        SecondaryButton {
            text: ComparisonsWords.refresh
            systemImage: "arrow.clockwise"
            onClicked: root.model.load()
        }
        PrimaryButton {
            text: ComparisonsWords.newComparison
            systemImage: "plus"
            enabled: root.model.hasPlans
            onClicked: root.newComparison()
        }
    }

    // The callouts are made only while they have something to say.
    Loader {
        Layout.fillWidth: true
        active: root.model.error !== ""
        visible: active
        source: "HistoryCallout.qml"
        onLoaded: (item as HistoryCallout).model = root.model
    }
    Loader {
        Layout.fillWidth: true
        active: !root.model.hasPlans && !root.model.loading && root.model.plansLoaded
        visible: active
        source: "HistoryCallout.qml"
        onLoaded: (item as HistoryCallout).noPlans = true
    }

    Panel {
        id: tablePanel
        Layout.fillWidth: true
        padded: false
        // The panel's own column holds the placeholder over the list, made only while the list is empty.
        Loader {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            active: root.model.history.count === 0
            visible: active
            source: "ComparisonHistoryPlaceholder.qml"
            onLoaded: (item as ComparisonHistoryPlaceholder).model = root.model
        }
        ListView {
            id: list
            readonly property real tableWidth: Math.max(width, TableKit.narrowest(root.columns, 0, Theme.metrics))
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(headerItem ? headerItem.height : 0,
                                             Math.min(contentHeight, root.height - tablePanel.y - 2))
            Layout.topMargin: root.model.history.count === 0 ? -1 : 0
            clip: true
            contentWidth: tableWidth
            flickableDirection: Flickable.AutoFlickIfNeeded
            boundsBehavior: Flickable.StopAtBounds
            headerPositioning: ListView.OverlayHeader
            model: root.model.history
            reuseItems: true
            // Rows hold controls: once the keyboard is in the list, one more row is built, so that Tab reaches
            // the row after the last in view; till then only the rows in view are.
            cacheBuffer: activeFocus ? Theme.metrics.rowHeight : 0
            ScrollBar.vertical: ScrollBar {}
            ScrollBar.horizontal: sideways.bar
            SidewaysScrollBar {
                id: sideways
                flickable: list
            }
            Accessible.role: Accessible.Table
            Accessible.name: ComparisonsWords.historyName
            RevealFocus { list: list }
            header: Qt.createComponent("HistoryTableHeader.qml")
            Binding {
                target: list.headerItem as HistoryTableHeader
                property: "width"
                value: list.tableWidth
            }
            Binding {
                target: list.headerItem as HistoryTableHeader
                property: "layout"
                value: historyLayout
            }
            // The cells' places, fonts and colours, once for the whole table.
            HistoryLayout {
                id: historyLayout
                columns: root.columns
                width: list.tableWidth
            }
            delegate: HistoryRunRow {
                layout: historyLayout
                history: root.model.history
                onOpen: runID => root.model.watch(runID)
                onStop: runID => root.model.cancel(runID)
                onRemove: runID => root.deleteRequested(runID)
            }
        }
    }
    Item { Layout.fillHeight: true }
}
