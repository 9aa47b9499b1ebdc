import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Plans

// Stands where the mapping editor goes until it is built: names the plan it was opened on and leads back.
ColumnLayout {
    id: root
    required property PlansCoordinator coordinator
    readonly property var plan: coordinator.editorPlan
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: root.plan.name ?? "New Mapping"
        subtitle: root.plan.id ? root.plan.source + " \u2192 " + root.plan.target : "A new plan pairs two databases."
        SecondaryButton {
            text: "All Plans"
            systemImage: "arrow.left.arrow.right"
            onClicked: root.coordinator.backToList()
        }
    }
    Panel {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            spacing: Theme.metrics.space5
            PanelIcon {
                Layout.alignment: Qt.AlignHCenter
                systemImage: "hammer"
                role: StatusRole.Neutral
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "The mapping editor is not built yet."
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Plans can be listed, checked, given SQL hooks and deleted; pairing tables and columns comes with the editor."
                font: Theme.type.body
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                Layout.alignment: Qt.AlignHCenter
                text: "Back"
                onClicked: root.coordinator.backToList()
            }
        }
    }
    Item { Layout.fillHeight: true }
}
