pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Comparisons

// The Export results sheet: format, contents and folder; the engine writes the files, which can then be
// shown in the file manager.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property string runID
    property alias exporter: exporter
    signal dismiss()

    implicitWidth: 900
    implicitHeight: 660

    ExportModel {
        id: exporter
        engine: root.engine
        project: root.project
        runID: root.runID
    }

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: ComparisonsWords.exportTitle
            subtitle: ComparisonsWords.exportSubtitle
            SecondaryButton {
                text: ComparisonsWords.exportDismiss(exporter.hasWritten)
                onClicked: root.dismiss()
            }
        }
        Callout {
            Layout.fillWidth: true
            visible: exporter.problem !== ""
            text: exporter.problem
            role: StatusRole.Danger
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth
                spacing: Theme.metrics.space6

                Panel {
                    Layout.fillWidth: true
                    title: ComparisonsWords.formatTitle
                    subtitle: ComparisonsWords.formatSubtitle
                    systemImage: "doc"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        GridLayout {
                            Layout.fillWidth: true
                            columns: width > 760 ? 5 : 3
                            columnSpacing: Theme.metrics.space4
                            rowSpacing: Theme.metrics.space4
                            Repeater {
                                model: exporter.formats
                                delegate: SelectableCard {
                                    required property var modelData
                                    required property int index
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    title: modelData.title
                                    subtitle: modelData.detail
                                    isSelected: modelData.selected
                                    onClicked: exporter.format = index
                                }
                            }
                        }
                        Callout {
                            Layout.fillWidth: true
                            visible: exporter.formatWarning !== ""
                            text: exporter.formatWarning
                            role: StatusRole.Warn
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    title: ComparisonsWords.contentsTitle
                    systemImage: "list.bullet"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ComparisonsWords.summaryOnly
                                subtitle: ComparisonsWords.summaryOnlyDetail
                                isSelected: !exporter.includeRows
                                onClicked: exporter.includeRows = false
                            }
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ComparisonsWords.summaryAndRows
                                subtitle: ComparisonsWords.summaryAndRowsDetail
                                isSelected: exporter.includeRows
                                onClicked: exporter.includeRows = true
                            }
                        }
                        PlainText {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: exporter.contentsNote
                            wrapMode: Text.WordWrap
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    title: ComparisonsWords.whereTitle
                    systemImage: "folder"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space4
                        SecondaryButton {
                            text: ComparisonsWords.choose
                            systemImage: "folder"
                            onClicked: folderDialog.open()
                        }
                        PlainText {
                            Layout.fillWidth: true
                            text: exporter.folderText
                            elide: Text.ElideMiddle
                            font: Theme.type.monoSmall
                            color: exporter.folderPicked ? Theme.palette.textSecondary : Theme.palette.textTertiary
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.metrics.space5
                    visible: exporter.hasWritten
                    title: ComparisonsWords.writtenTitle
                    systemImage: "checkmark.circle"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space4
                        Repeater {
                            model: exporter.writtenNames
                            delegate: PlainText {
                                required property string modelData
                                Layout.fillWidth: true
                                elide: Text.ElideMiddle
                                text: modelData
                                font: Theme.type.mono
                                color: Theme.palette.textPrimary
                            }
                        }
                        PlainText {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: exporter.writtenNote
                            wrapMode: Text.WordWrap
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                        }
                        SecondaryButton {
                            text: ComparisonsWords.showInFileManager
                            systemImage: "folder"
                            onClicked: exporter.reveal()
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            PlainText {
                text: ComparisonsWords.untouched
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                text: ComparisonsWords.exportAction
                systemImage: "square.and.arrow.down.fill"
                placement: ActionLabel.Trailing
                enabled: exporter.canExport
                onClicked: exporter.exportNow()
            }
        }
    }

    FileChooserDialog {
        id: folderDialog
        fileMode: FileChooserDialog.Folder
        title: ComparisonsWords.chooserTitle
        currentFolder: exporter.chooserStart
        onAccepted: exporter.directory = selectedFolder
    }
}
