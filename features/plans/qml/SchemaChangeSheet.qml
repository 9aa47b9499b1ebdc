pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans
import Pindrel.Runs

// The statements that would make one side's schema match the other's, with their impact; download them
// as a script or apply them to the destination (destructive ones after a confirmation and the owner
// check). After an apply, the results take the plan's place.
Item {
    id: root
    /// The two ends, as a DDL comparison's request.
    required property var request
    /// Planning starts when the sheet is shown; renders and tests may hold it back.
    property bool planOnShow: true
    readonly property alias model: schemaModel
    signal dismiss()

    implicitWidth: 940
    implicitHeight: 620

    PresenceCheck { id: presence }
    SchemaChangeModel {
        id: schemaModel
        request: root.request
        ownerCheck: presence
    }
    Component.onCompleted: if (planOnShow) schemaModel.replan()

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space5

        PageHeader {
            Layout.fillWidth: true
            title: SchemaChangeWords.title
            subtitle: schemaModel.subtitle
            SecondaryButton {
                visible: schemaModel.showsDownload
                text: SchemaChangeWords.downloadSQL
                systemImage: "square.and.arrow.down"
                onClicked: saveDialog.open()
            }
            SecondaryButton {
                visible: !schemaModel.hasApplyReport
                text: SchemaChangeWords.cancel
                onClicked: root.dismiss()
            }
            PrimaryButton {
                visible: schemaModel.hasApplyReport
                text: SchemaChangeWords.done
                onClicked: root.dismiss()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            DirectionPicker {
                current: schemaModel.direction
                enabled: !schemaModel.hasApplyReport
                onChosen: index => { schemaModel.direction = index; schemaModel.replan() }
            }
            PlanCheckBox {
                title: SchemaChangeWords.includeRemovals
                help: SchemaChangeWords.includeRemovalsHelp
                checked: schemaModel.includeDrops
                enabled: !schemaModel.hasApplyReport
                onToggled: checked => { schemaModel.includeDrops = checked; schemaModel.replan() }
            }
            Item { Layout.fillWidth: true }
            Repeater {
                model: schemaModel.hasReport && !schemaModel.hasApplyReport ? root.impacts : []
                delegate: CountPill {
                    required property var modelData
                    count: schemaModel.counts[modelData.key]
                    label: modelData.label
                    role: modelData.role
                    systemImage: modelData.symbol
                }
            }
        }

        Callout {
            visible: schemaModel.error !== ""
            text: schemaModel.error
            role: StatusRole.Danger
            reportable: true
        }

        // The content area, made anew when it changes.
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property string shown: schemaModel.content
            function load() {
                switch (shown) {
                case "applied": setSource("SchemaChangeApplied.qml", { model: schemaModel }); break
                case "loading": setSource("SchemaChangeLoading.qml"); break
                case "matched": setSource("SchemaChangeMatched.qml", { model: schemaModel }); break
                case "plan": setSource("SchemaChangePlanView.qml", { model: schemaModel }); break
                default: setSource("")
                }
            }
            onShownChanged: load()
            Component.onCompleted: load()
            onLoaded: {
                const plan = item as SchemaChangePlanView
                if (plan)
                    plan.applyPressed.connect(root.applyPlan)
            }
        }
    }

    /// Destructive plans ask first.
    function applyPlan() {
        if (schemaModel.destructiveCount < 1)
            schemaModel.apply()
        else
            confirm.open()
    }

    readonly property var impacts: [
        { key: "additive", label: SchemaChangeWords.additive, role: StatusRole.Ok, symbol: "plus.circle.fill" },
        { key: "rewrite", label: SchemaChangeWords.rewrite, role: StatusRole.Warn, symbol: "arrow.triangle.2.circlepath" },
        { key: "destructive", label: SchemaChangeWords.destructive, role: StatusRole.Danger, symbol: "exclamationmark.octagon.fill" }
    ]

    Popup {
        id: confirm
        modal: true
        anchors.centerIn: parent
        width: 440
        padding: Theme.metrics.space7
        background: Surface { level: SurfaceLevel.Raised; radius: Theme.metrics.radiusLarge }
        contentItem: ColumnLayout {
            spacing: Theme.metrics.space5
            PlainText {
                Layout.fillWidth: true
                text: schemaModel.confirmTitle
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            PlainText {
                Layout.fillWidth: true
                text: schemaModel.confirmMessage
                font: Theme.type.body
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Theme.metrics.space4
                SecondaryButton {
                    text: SchemaChangeWords.cancel
                    onClicked: confirm.close()
                }
                PrimaryButton {
                    text: SchemaChangeWords.applyAndRemove
                    role: StatusRole.Danger
                    onClicked: { confirm.close(); schemaModel.apply() }
                }
            }
        }
    }

    PresenceDialog { check: presence }

    ScriptSaveDialog {
        id: saveDialog
        fileName: schemaModel.scriptFileName
        onChosen: location => schemaModel.writeScript(location)
    }
}
