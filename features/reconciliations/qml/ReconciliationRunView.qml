import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Reconciliations

// One reconciliation run, followed live: header with its actions, the error line, the state banner, what to
// try, what it was authorised to do, four totals and the outcome of every table.
ColumnLayout {
    id: root
    required property ReconcileModel model
    required property WatchedRun run
    signal back()

    spacing: Theme.metrics.space6

    // The follow loop lives as long as this view.
    Component.onCompleted: root.model.followWatched()
    Component.onDestruction: root.model.endFollow()

    PageHeader {
        Layout.fillWidth: true
        title: root.run.title
        subtitle: root.run.subtitle
        SecondaryButton {
            objectName: "backButton"
            text: ReconciliationsWords.back
            systemImage: "chevron.left"
            role: StatusRole.Neutral
            Accessible.name: text
            onClicked: root.back()
        }
        SecondaryButton {
            objectName: "stopButton"
            visible: root.run.canStop
            text: ReconciliationsWords.stop
            systemImage: "stop.fill"
            role: StatusRole.Neutral
            Accessible.name: text
            onClicked: root.model.cancel(root.run.runID)
        }
        PrimaryButton {
            objectName: "revealButton"
            visible: root.run.canReveal
            text: ReconciliationsWords.reveal
            systemImage: "folder"
            role: StatusRole.Accent
            Accessible.name: text
            onClicked: root.model.revealScript()
        }
    }

    Callout {
        objectName: "runError"
        Layout.fillWidth: true
        visible: root.model.hasError
        text: root.model.error
        role: StatusRole.Danger
        reportable: true
    }

    Callout {
        objectName: "banner"
        Layout.fillWidth: true
        visible: root.run.hasBanner
        text: root.run.bannerText
        role: root.run.bannerRole
        reportable: true
    }

    Panel {
        objectName: "remedyPanel"
        Layout.fillWidth: true
        visible: root.run.remedy !== ""
        title: ReconciliationsWords.remedyTitle
        systemImage: "wrench.and.screwdriver"
        level: SurfaceLevel.Panel
        padded: true
        density: PanelDensity.Comfortable
        TextEdit {
            Layout.fillWidth: true
            text: root.run.remedy
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: Theme.type.mono
            color: Theme.palette.textSecondary
            selectionColor: Theme.palette.accentSoft
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Panel {
        objectName: "authorisationPanel"
        Layout.fillWidth: true
        title: root.run.authTitle
        systemImage: root.run.authIcon
        level: SurfaceLevel.Panel
        padded: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            KeyValueRow { Layout.fillWidth: true; label: ReconciliationsWords.writesLabel; value: root.run.writes }
            KeyValueRow {
                Layout.fillWidth: true
                label: ReconciliationsWords.appliedToLabel
                value: root.run.appliedTo
                monospaced: !root.run.wroteScript
            }
            KeyValueRow {
                Layout.fillWidth: true
                visible: root.run.scriptPath !== ""
                label: ReconciliationsWords.scriptLabel
                value: root.run.scriptPath
                monospaced: true
            }
            KeyValueRow {
                Layout.fillWidth: true
                visible: root.run.comparedRunID !== ""
                label: ReconciliationsWords.comparisonLabel
                value: root.run.comparedRunID
                monospaced: true
            }
            PlainText {
                Layout.fillWidth: true
                visible: !root.run.allowedDeletes
                text: ReconciliationsWords.extrasLeft
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }

    MetricStrip {
        objectName: "metrics"
        Layout.fillWidth: true
        metrics: root.run.metrics
    }

    ReconcileTablesPanel {
        Layout.fillWidth: true
        run: root.run
    }
}
