pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Comparisons

// The Reconcile sheet: apply the differences now or save them as a script, which tables, whether rows only
// the target holds are removed, and what that would write.
Item {
    id: root
    required property CompareModel comparisons
    signal dismiss()
    signal started(string runID)

    implicitWidth: 960
    implicitHeight: 720

    PresenceCheck { id: presence }
    ReconcileSheetModel {
        id: sheet
        comparisons: root.comparisons
        ownerCheck: presence
        onStarted: runID => { root.started(runID); root.dismiss() }
    }

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: sheet.title
            subtitle: sheet.subtitle
            SecondaryButton {
                text: ReconcileSheetWords.cancel
                onClicked: root.dismiss()
            }
        }
        Callout {
            Layout.fillWidth: true
            visible: sheet.refusal !== ""
            text: sheet.refusal
            role: StatusRole.Danger
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            clip: true

            ColumnLayout {
                width: scroll.availableWidth
                spacing: Theme.metrics.space6
                enabled: !sheet.busy

                Panel {
                    Layout.fillWidth: true
                    title: ReconcileSheetWords.methodTitle
                    subtitle: ReconcileSheetWords.methodSubtitle
                    systemImage: "square.and.arrow.down"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ReconcileSheetWords.writeTo(sheet.targetDatabase)
                                subtitle: ReconcileSheetWords.writeSubtitle
                                isSelected: !sheet.writingScript
                                onClicked: sheet.writingScript = false
                            }
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ReconcileSheetWords.scriptTitle
                                subtitle: ReconcileSheetWords.scriptSubtitle
                                isSelected: sheet.writingScript
                                onClicked: sheet.writingScript = true
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: sheet.writingScript
                            spacing: Theme.metrics.space4
                            SecondaryButton {
                                text: ReconcileSheetWords.choose
                                systemImage: "folder"
                                // The proposed name is the minute the panel opens, not the sheet's.
                                onClicked: {
                                    scriptDialog.selectedFile = sheet.suggestedLocation()
                                    scriptDialog.open()
                                }
                            }
                            PlainText {
                                Layout.fillWidth: true
                                text: ReconcileSheetWords.scriptPathOrNone(sheet.scriptPathText)
                                elide: Text.ElideMiddle
                                font: Theme.type.monoSmall
                                color: sheet.scriptPathText !== "" ? Theme.palette.textSecondary : Theme.palette.textTertiary
                            }
                        }
                        PlainText {
                            Layout.fillWidth: true
                            visible: sheet.writingScript
                            text: sheet.scriptNote
                            wrapMode: Text.WordWrap
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    title: sheet.blastTitle
                    subtitle: sheet.blastSubtitle
                    systemImage: "square.and.pencil"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        MetricStrip {
                            Layout.fillWidth: true
                            metrics: sheet.metrics
                        }
                        Callout {
                            Layout.fillWidth: true
                            visible: sheet.excludedNote !== ""
                            text: sheet.excludedNote
                            role: StatusRole.Info
                        }
                        Callout {
                            Layout.fillWidth: true
                            text: sheet.effect
                            role: sheet.allowDeletes ? StatusRole.Danger : StatusRole.Warn
                            reportable: false
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    visible: sheet.hooksShown
                    title: ReconcileSheetWords.hooksTitle
                    subtitle: sheet.hooksSubtitle
                    systemImage: "terminal"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        Repeater {
                            model: [{ label: ReconcileSheetWords.before, sql: sheet.beforeSQL }, { label: ReconcileSheetWords.after, sql: sheet.afterSQL }]
                            delegate: ColumnLayout {
                                id: hook
                                required property var modelData
                                Layout.fillWidth: true
                                visible: modelData.sql !== ""
                                spacing: Theme.metrics.space3
                                PlainText {
                                    text: hook.modelData.label
                                    font: Theme.type.caption
                                    color: Theme.palette.textTertiary
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: sqlText.contentHeight + 2 * Theme.metrics.space4
                                    radius: Theme.metrics.radiusSmall
                                    color: Theme.palette.panelSunken
                                    TextEdit {
                                        id: sqlText
                                        x: Theme.metrics.space4
                                        y: Theme.metrics.space4
                                        width: parent.width - 2 * Theme.metrics.space4
                                        readOnly: true
                                        selectByMouse: true
                                        textFormat: TextEdit.PlainText
                                        wrapMode: TextEdit.Wrap
                                        text: hook.modelData.sql
                                        font: Theme.type.mono
                                        color: Theme.palette.textPrimary
                                        Accessible.name: text
                                    }
                                }
                            }
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    visible: sheet.extrasShown
                    title: ReconcileSheetWords.extraRowsTitle
                    subtitle: sheet.extrasSubtitle
                    systemImage: "trash"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ReconcileSheetWords.leaveTitle
                                subtitle: ReconcileSheetWords.leaveSubtitle
                                isSelected: !sheet.allowDeletes
                                onClicked: sheet.allowDeletes = false
                            }
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ReconcileSheetWords.removeTitle
                                subtitle: ReconcileSheetWords.removeSubtitle
                                isSelected: sheet.allowDeletes
                                onClicked: sheet.allowDeletes = true
                            }
                        }
                        PlainText {
                            Layout.fillWidth: true
                            text: ReconcileSheetWords.onlyYouKnow
                            wrapMode: Text.WordWrap
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            visible: sheet.allowDeletes
                            spacing: Theme.metrics.space3
                            PlainText {
                                text: ReconcileSheetWords.typeToConfirm(sheet.targetDatabase)
                                font: Theme.type.caption
                                color: Theme.palette.textSecondary
                            }
                            PindrelTextField {
                                Layout.fillWidth: true
                                monospaced: true
                                prompt: sheet.targetDatabase
                                accessibleName: ReconcileSheetWords.typeToConfirm(sheet.targetDatabase)
                                text: sheet.typed
                                onTextChanged: sheet.typed = text
                            }
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    title: ReconcileSheetWords.tablesTitle
                    subtitle: ReconcileSheetWords.tablesSubtitle
                    systemImage: "tablecells"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ReconcileSheetWords.everythingTitle
                                subtitle: sheet.everythingSubtitle
                                isSelected: !sheet.narrowing
                                onClicked: sheet.narrowing = false
                            }
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ReconcileSheetWords.chooseTablesTitle
                                subtitle: ReconcileSheetWords.chooseTablesSubtitle
                                isSelected: sheet.narrowing
                                onClicked: sheet.narrowing = true
                            }
                        }
                        ReconcileTableList {
                            Layout.fillWidth: true
                            visible: sheet.narrowing
                            sheet: sheet
                        }
                    }
                }

                Callout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.metrics.space5
                    text: sheet.freshness
                    role: StatusRole.Info
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            PlainText {
                visible: text !== ""
                text: sheet.footerNote
                font: Theme.type.caption
                color: sheet.footerNoteWarns ? Theme.statusColors(StatusRole.Warn, Theme.palette).onSoft : Theme.palette.textTertiary
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                text: ReconcileSheetWords.primaryAction(sheet.writingScript)
                systemImage: sheet.writingScript ? "square.and.arrow.down.fill" : "wrench.and.screwdriver.fill"
                placement: ActionLabel.Trailing
                enabled: !sheet.busy && sheet.ready
                onClicked: sheet.start()
            }
        }
    }

    PresenceDialog { check: presence }

    FileChooserDialog {
        id: scriptDialog
        title: ReconcileSheetWords.saveDialogTitle
        fileMode: FileChooserDialog.SaveFile
        nameFilters: ReconcileSheetWords.scriptFilters
        defaultSuffix: "sql"
        onAccepted: sheet.scriptPath = selectedFile
    }
}
