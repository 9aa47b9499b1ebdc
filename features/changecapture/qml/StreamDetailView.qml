import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture
import Pindrel.Runs

// One stream: its header and actions, its last error, the schema alert, the history's read failure, the
// state banner, the live sweep, its figures, the engine and totals panels, its tables and its history.
ColumnLayout {
    id: root
    required property CDCModel model
    required property string planID
    required property PresenceCheck ownerCheck
    signal back()
    signal startPlan(string planID)
    readonly property alias detail: sd
    spacing: Theme.metrics.space6

    StreamDetail {
        id: sd
        model: root.model
        planID: root.planID
        ownerCheck: root.ownerCheck
        onRemoved: root.back()
    }

    PageHeader {
        Layout.fillWidth: true
        title: sd.title
        subtitle: sd.subtitle
        SecondaryButton {
            text: ChangeCaptureWords.allStreams
            systemImage: "chevron.left"
            Accessible.name: ChangeCaptureWords.allStreams
            onClicked: root.back()
        }
        SecondaryButton {
            visible: sd.showsStop
            text: ChangeCaptureWords.stop
            Accessible.name: ChangeCaptureWords.stop
            onClicked: sd.stop()
        }
        PrimaryButton {
            visible: sd.startLabel !== ""
            text: sd.startLabel
            systemImage: "play.fill"
            Accessible.name: sd.startLabel
            onClicked: root.startPlan(root.planID)
        }
        IconButton {
            visible: sd.showsRemove
            systemImage: "trash"
            help: ChangeCaptureWords.removeHelp
            onClicked: removeAlert.open()
        }
    }

    Callout {
        Layout.fillWidth: true
        visible: sd.lastError !== ""
        text: sd.lastError
        role: StatusRole.Danger
        reportable: true
    }

    SchemaAlert {
        Layout.fillWidth: true
        visible: sd.showsSchemaAlert
        detail: sd
    }

    Callout {
        Layout.fillWidth: true
        visible: sd.loadFailure !== ""
        text: sd.loadFailure
        role: StatusRole.Danger
        reportable: true
    }

    Callout {
        Layout.fillWidth: true
        text: sd.bannerText
        role: sd.bannerRole
        reportable: true
    }

    Panel {
        Layout.fillWidth: true
        visible: sd.showsActivity
        level: SurfaceLevel.Sunken
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            WorkSpinner {
                running: parent.visible
                accessibleName: sd.sweeping
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                PlainText {
                    Layout.fillWidth: true
                    text: sd.sweeping
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textPrimary
                    elide: Text.ElideRight
                }
                PlainText {
                    Layout.fillWidth: true
                    text: sd.activityDetail
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            PlainText {
                visible: sd.sweepRate !== ""
                text: sd.sweepRate
                font: Theme.type.mono
                color: Theme.palette.textSecondary
            }
        }
    }

    MetricStrip {
        Layout.fillWidth: true
        metrics: sd.metrics
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.width >= 900 ? 2 : 1
        columnSpacing: Theme.metrics.space5
        rowSpacing: Theme.metrics.space5
        Panel {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: ChangeCaptureWords.engineTitle
            subtitle: ChangeCaptureWords.engineSubtitle
            systemImage: "gearshape"
            EnginePanel {
                Layout.fillWidth: true
                detail: sd
            }
        }
        Panel {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: ChangeCaptureWords.appliedTitle
            subtitle: ChangeCaptureWords.appliedSubtitle
            systemImage: "arrow.left.arrow.right"
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space4
                KeyValueRow {
                    Layout.fillWidth: true
                    label: ChangeCaptureWords.inserted
                    value: sd.inserted
                    monospaced: true
                }
                KeyValueRow {
                    Layout.fillWidth: true
                    label: ChangeCaptureWords.updated
                    value: sd.updated
                    monospaced: true
                }
                KeyValueRow {
                    Layout.fillWidth: true
                    label: ChangeCaptureWords.deleted
                    value: sd.deleted
                    monospaced: true
                    valueColor: sd.deletedWarns ? Theme.statusColors(StatusRole.Warn, Theme.palette).solid : undefined
                }
                PlainText {
                    Layout.fillWidth: true
                    visible: !sd.allowDeletes
                    text: ChangeCaptureWords.deletesKeptNote
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: ChangeCaptureWords.tablesTitle
        subtitle: ChangeCaptureWords.tablesSubtitle
        systemImage: "tablecells"
        padded: false
        TablesPanel {
            Layout.fillWidth: true
            rows: sd.activityRows
        }
    }

    Panel {
        Layout.fillWidth: true
        title: ChangeCaptureWords.historyTitle
        subtitle: ChangeCaptureWords.historySubtitle
        systemImage: "checklist"
        padded: false
        EventsPanel {
            Layout.fillWidth: true
            detail: sd
        }
    }

    RemoveAlert {
        id: removeAlert
        title: sd.removeTitle
        onConfirmed: sd.remove()
    }
}
