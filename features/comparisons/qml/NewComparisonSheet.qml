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
            title: "New Comparison"
            subtitle: "Check a plan's target against its source. Nothing is written to either side."
            SecondaryButton {
                text: "Cancel"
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
                    title: "Plan"
                    subtitle: "A comparison needs one: the plan is what says which table pairs with which, and on what key."
                    systemImage: "arrow.triangle.2.circlepath"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space4
                        PlainText {
                            visible: wizard.cards.length === 0
                            text: "There are no plans in this project yet."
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
                    title: "What will be checked"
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
                    text: "This reads both databases and records what it finds. Neither side is changed — reconciling what it finds is a separate step, with its own decision behind it."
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
                    title: "Range size"
                    subtitle: "How many rows the walk holds in memory at once."
                    systemImage: "slider.horizontal.3"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                Layout.fillWidth: true
                                title: "Engine default"
                                subtitle: "Right for nearly everything"
                                isSelected: !wizard.capping
                                onClicked: wizard.capping = false
                            }
                            SelectableCard {
                                Layout.fillWidth: true
                                title: "Set a size"
                                subtitle: "For very wide rows, or a busy server"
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
                text: "Back"
                systemImage: "arrow.left"
                enabled: !wizard.busy
                onClicked: wizard.goBack()
            }
            PrimaryButton {
                text: wizard.step === 0 ? "Continue" : "Start Comparison"
                systemImage: wizard.step === 0 ? "arrow.right" : "play.fill"
                placement: ActionLabel.Trailing
                enabled: !wizard.busy && wizard.hasSelection
                onClicked: wizard.proceed()
            }
        }
    }
}
