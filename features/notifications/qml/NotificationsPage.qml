pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Notifications
import Pindrel.Design
import Pindrel.Runs

// The Notifications screen: what the engine tells the user about this project, whether anything can
// deliver it, whether a notice was ever proved to arrive, a test and Save. Reloads every 20 s.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""

    readonly property NotificationsModel model: NotificationsModel {
        engine: root.engine
        project: root.project
    }
    Component.onCompleted: model.startRefresh()

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: NotificationsWords.title
            subtitle: NotificationsWords.subtitle
            SecondaryButton {
                objectName: "sendTest"
                text: root.model.testTitle
                systemImage: "paperplane"
                role: StatusRole.Neutral
                enabled: root.model.canTest
                Accessible.description: root.model.testHelp
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: root.model.testHelp
                onClicked: root.model.test()
            }
            PrimaryButton {
                objectName: "save"
                text: NotificationsWords.save
                systemImage: "checkmark"
                role: StatusRole.Accent
                enabled: root.model.canSave
                onClicked: root.model.save()
            }
        }
        Callout {
            objectName: "errorLine"
            visible: root.model.error !== ""
            text: root.model.error
            role: StatusRole.Danger
            reportable: true
        }
        Callout {
            objectName: "noteLine"
            visible: root.model.note !== ""
            text: root.model.note
            role: StatusRole.Ok
            reportable: true
        }
        RowLayout {
            objectName: "deliveryLine"
            visible: root.model.delivery.text !== ""
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            Callout {
                text: root.model.delivery.text
                role: root.model.delivery.role
                reportable: false
            }
            SecondaryButton {
                objectName: "openSettings"
                visible: root.model.delivery.opensSettings
                text: NotificationsWords.openSettings
                systemImage: "gearshape"
                role: StatusRole.Neutral
                onClicked: root.model.openSystemSettings()
            }
        }
        Callout {
            objectName: "proofLine"
            visible: root.model.proof.text !== ""
            text: root.model.proof.text
            role: root.model.proof.role
            reportable: root.model.proof.reportable
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            enabled: root.model.loaded
            contentWidth: availableWidth

            ColumnLayout {
                width: scroller.availableWidth
                spacing: Theme.metrics.space6

                Panel {
                    objectName: "eventsPanel"
                    title: NotificationsWords.eventsTitle
                    systemImage: "bell"
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        Toggle {
                            objectName: "enabledToggle"
                            text: NotificationsWords.enabledLabel
                            checked: root.model.enabled
                            onToggled: root.model.enabled = checked
                        }
                        GridLayout {
                            id: grid
                            objectName: "eventGrid"
                            Layout.fillWidth: true
                            columns: Math.max(1, Math.floor((width + columnSpacing) / (240 + columnSpacing)))
                            rowSpacing: Theme.metrics.space5
                            columnSpacing: Theme.metrics.space5
                            enabled: root.model.enabled
                            opacity: root.model.enabled ? 1 : 0.5
                            Repeater {
                                model: NotificationsWords.choices
                                delegate: SelectableCard {
                                    required property var modelData
                                    objectName: "kind_" + modelData.kind
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    Layout.preferredWidth: 240
                                    Layout.alignment: Qt.AlignTop
                                    title: modelData.title
                                    subtitle: modelData.detail
                                    systemImage: modelData.symbol
                                    // Any number of kinds can be picked.
                                    accessibleRole: Accessible.CheckBox
                                    isSelected: { root.model.events; return root.model.wants(modelData.kind); }
                                    onClicked: root.model.toggle(modelData.kind)
                                }
                            }
                        }
                    }
                }
                Panel {
                    objectName: "whenPanel"
                    title: NotificationsWords.whenTitle
                    systemImage: "clock"
                    Layout.bottomMargin: Theme.metrics.space6
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space5
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.metrics.space5
                            SelectableCard {
                                objectName: "onlyProblems"
                                Layout.preferredWidth: 10
                                Layout.fillHeight: true
                                enabled: root.model.enabled
                                opacity: 1
                                title: NotificationsWords.onlyProblems
                                subtitle: NotificationsWords.onlyProblemsDetail
                                isSelected: root.model.sendWhen === "on_failure"
                                onClicked: root.model.sendWhen = "on_failure"
                            }
                            SelectableCard {
                                objectName: "everything"
                                Layout.preferredWidth: 10
                                Layout.fillHeight: true
                                enabled: root.model.enabled
                                title: NotificationsWords.everything
                                subtitle: NotificationsWords.everythingDetail
                                isSelected: root.model.sendWhen === "always"
                                onClicked: root.model.sendWhen = "always"
                            }
                        }
                        PlainText {
                            visible: root.model.sendWhen === "always"
                            Layout.fillWidth: true
                            text: NotificationsWords.everythingCaution
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
