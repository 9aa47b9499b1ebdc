import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.ChangeCapture
import Pindrel.Runs

// Starts change capture for one plan: whether its source can be followed, the two apply settings, and
// Start Capture or a copy that hands over to capture.
ColumnLayout {
    id: root
    required property CDCModel model
    required property string planID
    required property PresenceCheck ownerCheck
    signal dismiss()
    signal snapshotStarted(string runID)
    readonly property alias sheet: sheet
    spacing: Theme.metrics.space6

    StartSheet {
        id: sheet
        model: root.model
        ownerCheck: root.ownerCheck
        onDone: root.dismiss()
        onSnapshotStarted: runID => root.snapshotStarted(runID)
    }
    Component.onCompleted: sheet.open(root.planID)

    Item { implicitHeight: Theme.metrics.space7 - Theme.metrics.space6 }

    PageHeader {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space7
        Layout.rightMargin: Theme.metrics.space7
        title: sheet.title
        subtitle: sheet.subtitle
    }

    RowLayout {
        Layout.leftMargin: Theme.metrics.space7
        Layout.topMargin: Theme.metrics.space6
        Layout.bottomMargin: Theme.metrics.space6
        visible: sheet.checking
        spacing: Theme.metrics.space5
        WorkSpinner {
            running: parent.visible
            accessibleName: ChangeCaptureWords.checkingName
        }
        PlainText {
            text: ChangeCaptureWords.checkingSource
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space7
        Layout.rightMargin: Theme.metrics.space7
        visible: !sheet.checking
        spacing: Theme.metrics.space5

        Callout {
            Layout.fillWidth: true
            visible: sheet.readinessCase === "missing"
            text: ChangeCaptureWords.noSnapshot
            role: StatusRole.Warn
            reportable: true
        }
        CopyOffer {
            Layout.fillWidth: true
            visible: sheet.readinessCase === "missing"
            sheet: sheet
            primary: true
        }
        Callout {
            Layout.fillWidth: true
            visible: sheet.readinessCase === "ready"
            text: sheet.readyText
            role: StatusRole.Ok
            reportable: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: sheet.readinessCase === "ready"
            spacing: Theme.metrics.space4
            AbstractButton {
                id: disclosure
                checkable: true
                checked: false
                Accessible.name: ChangeCaptureWords.copyEverythingAgain
                Accessible.checked: checked
                contentItem: RowLayout {
                    spacing: Theme.metrics.space3
                    SymbolIcon {
                        name: disclosure.checked ? "chevron.down" : "chevron.right"
                        size: 11
                        color: Theme.palette.textSecondary
                    }
                    PlainText {
                        text: ChangeCaptureWords.copyEverythingAgain
                        font: Theme.type.body
                        color: Theme.palette.textSecondary
                    }
                }
                background: Item {}
            }
            CopyOffer {
                Layout.fillWidth: true
                visible: disclosure.checked
                sheet: sheet
                primary: false
            }
        }
        Callout {
            Layout.fillWidth: true
            visible: sheet.readinessCase === "blocked"
            text: sheet.problemText
            role: StatusRole.Danger
            reportable: true
        }
        Callout {
            Layout.fillWidth: true
            visible: sheet.readinessCase === "blocked" && sheet.remedyText !== ""
            text: sheet.remedyText
            role: StatusRole.Info
            reportable: true
        }
        Repeater {
            model: sheet.logProblems
            delegate: Callout {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                role: StatusRole.Warn
                reportable: true
            }
        }
        MetricStrip {
            Layout.fillWidth: true
            visible: sheet.showsMetrics
            metrics: sheet.metrics
        }
        Panel {
            Layout.fillWidth: true
            level: SurfaceLevel.Sunken
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                SettingSwitch {
                    Layout.fillWidth: true
                    enabled: sheet.settingsEnabled
                    text: ChangeCaptureWords.turnOffForeignKeyChecks
                    font: Theme.type.bodyStrong
                    checked: sheet.disableFKChecks
                    onToggled: on => sheet.disableFKChecks = on
                }
                PlainText {
                    Layout.fillWidth: true
                    text: sheet.foreignKeyNote
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.palette.hairline
                }
                SettingSwitch {
                    Layout.fillWidth: true
                    enabled: sheet.settingsEnabled
                    text: ChangeCaptureWords.propagateDeletes
                    font: Theme.type.bodyStrong
                    checked: sheet.allowDeletes
                    onToggled: on => sheet.allowDeletes = on
                }
                PlainText {
                    Layout.fillWidth: true
                    text: sheet.deletesNote
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Callout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space7
        Layout.rightMargin: Theme.metrics.space7
        visible: sheet.refusal !== ""
        text: sheet.refusal
        role: StatusRole.Danger
        reportable: true
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space7
        Layout.rightMargin: Theme.metrics.space7
        Layout.bottomMargin: Theme.metrics.space7
        spacing: Theme.metrics.space4
        Item { Layout.fillWidth: true }
        SecondaryButton {
            text: ChangeCaptureWords.cancel
            Accessible.name: text
            onClicked: root.dismiss()
        }
        PrimaryButton {
            text: sheet.busy ? ChangeCaptureWords.starting : ChangeCaptureWords.startCapture
            enabled: sheet.canStart
            Accessible.name: text
            onClicked: sheet.start()
        }
    }
}
