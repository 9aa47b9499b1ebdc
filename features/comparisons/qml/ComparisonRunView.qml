import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Comparisons

// One comparison: what was compared, how far it got, what it found, and what can be done next.
ColumnLayout {
    id: root
    required property CompareModel model
    required property EngineHandle engine
    /// The source table whose rows are under review ("" for none).
    property string reviewing: ""
    property RowReviewModel review: null

    spacing: Theme.metrics.space6

    /// The run the open review belongs to.
    property string reviewedRun: ""

    // The review belongs to one run and table: a new run (Compare Again) closes it, while the same run
    // read again (its counts move as rows are excluded) keeps it open.
    Connections {
        target: root.model
        function onWatchedRunIDChanged() {
            if (root.model.watchedRunID !== root.reviewedRun)
                root.reviewing = ""
        }
    }
    onReviewingChanged: {
        reviewedRun = reviewing === "" ? "" : model.watchedRunID
        review = reviewing === "" ? null : model.openReview(reviewing)
    }

    PageHeader {
        Layout.fillWidth: true
        title: root.model.runTitle
        subtitle: root.model.runSubtitle
        SecondaryButton {
            text: ComparisonsWords.allComparisons
            systemImage: "chevron.left"
            onClicked: root.model.stopWatching()
        }
        SecondaryButton {
            visible: root.model.showsStop
            text: ComparisonsWords.stop
            systemImage: "stop.fill"
            onClicked: root.model.cancel(root.model.watchedRunID)
        }
        SecondaryButton {
            visible: root.model.showsExport
            text: ComparisonsWords.exportEllipsis
            systemImage: "square.and.arrow.down"
            onClicked: exportSheet.open()
        }
        PrimaryButton {
            visible: root.model.showsReconcile
            text: ComparisonsWords.reconcileEllipsis
            systemImage: "wrench.and.screwdriver.fill"
            onClicked: reconcileSheet.open()
        }
        PrimaryButton {
            visible: root.model.showsCompareAgain
            text: ComparisonsWords.compareAgain
            systemImage: "arrow.clockwise"
            onClicked: root.model.compareAgain()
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
        visible: root.model.runHasBanner
        text: root.model.runBannerText
        role: root.model.runBannerRole
    }
    MetricStrip {
        Layout.fillWidth: true
        metrics: root.model.runMetrics
    }
    MetricStrip {
        Layout.fillWidth: true
        metrics: root.model.runCounts
    }
    Callout {
        Layout.fillWidth: true
        visible: text !== ""
        text: root.model.runExcludedNote
        role: StatusRole.Info
    }

    Panel {
        Layout.fillWidth: true
        visible: root.model.breakdown.length > 0
        title: ComparisonsWords.breakdownTitle
        subtitle: ComparisonsWords.breakdownSubtitle
        systemImage: "chart.bar"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Repeater {
                model: root.model.breakdown
                delegate: ColumnLayout {
                    id: part
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space3
                    RowLayout {
                        Layout.fillWidth: true
                        PlainText {
                            text: part.modelData.title
                            font: Theme.type.body
                            color: Theme.palette.textSecondary
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.space5 }
                        PlainText {
                            text: part.modelData.figures
                            font: Theme.type.caption
                            color: Theme.palette.textTertiary
                        }
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        fraction: part.modelData.fraction
                        role: part.modelData.role
                    }
                }
            }
        }
    }

    ComparisonTablesGrid {
        Layout.fillWidth: true
        model: root.model
        reviewing: root.reviewing
        onReview: table => root.reviewing = table
    }

    RowReviewPane {
        Layout.fillWidth: true
        visible: root.review !== null && (root.model.watchedRunID, root.model.hasTable(root.reviewing))
        review: root.review
        onClose: root.reviewing = ""
    }

    ComparisonSheet {
        id: exportSheet
        preferredWidth: 900
        preferredHeight: 660
        sheet: "ExportSheet.qml"
        sheetProperties: ({ engine: root.engine, project: root.model.project, runID: root.model.watchedRunID })
    }
    ComparisonSheet {
        id: reconcileSheet
        preferredWidth: 960
        preferredHeight: 720
        sheet: "ReconcileSheet.qml"
        sheetProperties: ({ comparisons: root.model })
    }
    Connections {
        target: reconcileSheet.content as ReconcileSheet
        function onStarted(runID: string) { root.model.openedReconciliation = runID }
    }
}
