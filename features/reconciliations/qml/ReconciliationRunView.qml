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
            text: "All Reconciliations"
            systemImage: "chevron.left"
            role: StatusRole.Neutral
            Accessible.name: text
            onClicked: root.back()
        }
        SecondaryButton {
            objectName: "stopButton"
            visible: root.run.canStop
            text: "Stop"
            systemImage: "stop.fill"
            role: StatusRole.Neutral
            Accessible.name: text
            onClicked: root.model.cancel(root.run.runID)
        }
        PrimaryButton {
            objectName: "revealButton"
            visible: root.run.canReveal
            text: "Show in File Manager"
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
        title: "What to try"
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
            KeyValueRow { Layout.fillWidth: true; label: "Writes"; value: root.run.writes }
            KeyValueRow {
                Layout.fillWidth: true
                label: "Applied to"
                value: root.run.appliedTo
                monospaced: !root.run.wroteScript
            }
            KeyValueRow {
                Layout.fillWidth: true
                visible: root.run.scriptPath !== ""
                label: "Script"
                value: root.run.scriptPath
                monospaced: true
            }
            KeyValueRow {
                Layout.fillWidth: true
                visible: root.run.comparedRunID !== ""
                label: "From comparison"
                value: root.run.comparedRunID
                monospaced: true
            }
            PlainText {
                Layout.fillWidth: true
                visible: !root.run.allowedDeletes
                text: "Rows the target holds and the source does not were left exactly as they were."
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
