pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Comparisons

// The New Comparison wizard: the plan, then how the walk runs.
Item {
    id: root
    required property CompareModel model
    signal dismiss()

    implicitWidth: 920
    implicitHeight: 640

    NewComparisonModel {
        id: wizard
        comparisons: root.model
        onFinished: root.dismiss()
    }

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: ComparisonsWords.newComparison
            subtitle: ComparisonsWords.wizardSubtitle
            SecondaryButton {
                text: ComparisonsWords.cancel
                onClicked: root.dismiss()
            }
        }
        WizardRail {
            Layout.fillWidth: true
            steps: wizard.railSteps
        }
        Callout {
            Layout.fillWidth: true
            visible: root.model.error !== ""
            text: root.model.error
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
                    Layout.bottomMargin: Theme.metrics.space5
                    visible: wizard.step === 0
                    title: ComparisonsWords.planTitle
                    subtitle: ComparisonsWords.planSubtitle
                    systemImage: "arrow.triangle.2.circlepath"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space4
                        PlainText {
                            visible: wizard.cards.length === 0
                            text: ComparisonsWords.noPlansYet
                            font: Theme.type.body
                            color: Theme.palette.textSecondary
                        }
                        Repeater {
                            model: wizard.cards
                            delegate: SelectableCard {
                                required property var modelData
                                Layout.fillWidth: true
                                title: modelData.title
                                subtitle: modelData.subtitle
                                isSelected: modelData.selected
                                onClicked: wizard.select(modelData.id)
                            }
                        }
                    }
                }

                Panel {
                    Layout.fillWidth: true
                    visible: wizard.step === 1 && wizard.hasSelection
                    title: ComparisonsWords.checkedTitle
                    systemImage: "checklist"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space4
                        Repeater {
                            model: wizard.checked
                            delegate: KeyValueRow {
                                required property var modelData
                                Layout.fillWidth: true
                                label: modelData.label
                                value: modelData.value
                                monospaced: modelData.monospaced
                            }
                        }
                    }
                }
                Callout {
                    Layout.fillWidth: true
                    visible: wizard.step === 1
                    text: ComparisonsWords.readsOnly
                    role: StatusRole.Info
                }
                Callout {
                    Layout.fillWidth: true
                    visible: wizard.step === 1 && wizard.transformedWarning !== ""
                    text: wizard.transformedWarning
                    role: StatusRole.Warn
                }
                Panel {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.metrics.space5
                    visible: wizard.step === 1
                    title: ComparisonsWords.rangeTitle
                    subtitle: ComparisonsWords.rangeSubtitle
                    systemImage: "slider.horizontal.3"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ComparisonsWords.engineDefault
                                subtitle: ComparisonsWords.engineDefaultDetail
                                isSelected: !wizard.capping
                                onClicked: wizard.capping = false
                            }
                            SelectableCard {
                                Layout.fillWidth: true
                                title: ComparisonsWords.setSize
                                subtitle: ComparisonsWords.setSizeDetail
                                isSelected: wizard.capping
                                onClicked: wizard.capping = true
                            }
                        }
                        RowLayout {
                            visible: wizard.capping
                            spacing: Theme.metrics.space4
                            SpinBox {
                                from: 100
                                to: 50000
                                stepSize: 100
                                value: wizard.rangeRows
                                editable: false
                                Accessible.name: wizard.rangeLabel
                                onValueModified: wizard.rangeRows = value
                                textFromValue: (value, locale) => wizard.rangeLabel
                                implicitWidth: 220
                            }
                            Item { Layout.fillWidth: true }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            PlainText {
                text: wizard.stepText
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                visible: wizard.step === 1
                text: ComparisonsWords.back
                systemImage: "arrow.left"
                enabled: !wizard.busy
                onClicked: wizard.goBack()
            }
            PrimaryButton {
                text: ComparisonsWords.proceed(wizard.step)
                systemImage: wizard.step === 0 ? "arrow.right" : "play.fill"
                placement: ActionLabel.Trailing
                enabled: !wizard.busy && wizard.hasSelection
                onClicked: wizard.proceed()
            }
        }
    }
}
