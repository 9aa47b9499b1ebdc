import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// The plans list: header with Refresh and New Mapping, the sticky error callout, and the plans table
// (or its loading line or empty state). Reads the plans each time it is shown.
ColumnLayout {
    id: root
    required property PlansCoordinator coordinator
    required property var engine
    /// The plan whose hooks sheet is open ("" for none).
    property string editingHooks: ""
    readonly property var columns: [
        TableKit.column({ title: "NAME", width: 200, kind: ColumnKind.Text }),
        TableKit.column({ title: "SOURCE", width: 180, kind: ColumnKind.Text }),
        TableKit.column({ title: "TARGET", width: 180, kind: ColumnKind.Text }),
        TableKit.column({ title: "SCHEMAS CHECKED", width: 190, kind: ColumnKind.Text }),
        TableKit.column({ title: "", width: 110, kind: ColumnKind.Control }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    spacing: Theme.metrics.space6

    Component.onCompleted: coordinator.loadPlans()

    PageHeader {
        Layout.fillWidth: true
        title: "Plans"
        subtitle: "Reusable, versioned plans that drive snapshot, CDC, comparison, and reconciliation."
        SecondaryButton {
            text: "Refresh"
            systemImage: "arrow.clockwise"
            onClicked: root.coordinator.loadPlans()
        }
        PrimaryButton {
            text: "New Mapping"
            systemImage: "plus"
            onClicked: root.coordinator.newMapping()
        }
    }

    Callout {
        visible: root.coordinator.lastError !== ""
        text: root.coordinator.lastError
        role: StatusRole.Warn
        reportable: true
        TapHandler { onTapped: root.coordinator.dismissError() }
    }

    Panel {
        visible: root.coordinator.loading && !root.coordinator.hasPlans
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.metrics.space6
            Layout.bottomMargin: Theme.metrics.space6
            spacing: Theme.metrics.space4
            WorkSpinner {
                running: parent.visible
                accessibleName: "Reading plans"
            }
            PlainText {
                text: "Reading plans\u2026"
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
        }
    }

    Panel {
        visible: !root.coordinator.loading && !root.coordinator.hasPlans
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            spacing: Theme.metrics.space5
            PanelIcon {
                Layout.alignment: Qt.AlignHCenter
                systemImage: "arrow.left.arrow.right"
                role: StatusRole.Accent
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "No plans yet"
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "A plan pairs the tables and columns of two databases.\nEverything else in Pindrel runs from one."
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
            PrimaryButton {
                Layout.alignment: Qt.AlignHCenter
                text: "New Mapping"
                systemImage: "plus"
                onClicked: root.coordinator.newMapping()
            }
        }
    }

    Panel {
        id: tablePanel
        visible: root.coordinator.hasPlans
        padded: false
        Layout.preferredHeight: Math.min(header.height + Math.max(1, root.coordinator.rows.length) * 40 + 2,
                                         root.height - tablePanel.y)
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            DataTableHeader {
                id: header
                Layout.fillWidth: true
                columns: root.columns
                topRadius: Theme.metrics.radiusLarge
            }
            ListView {
                id: list
                Layout.fillWidth: true
                Layout.preferredHeight: tablePanel.height - header.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.coordinator.rows
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.Table
                Accessible.name: "Plans"
                delegate: PlanRow {
                    width: list.width
                    columnWidths: header.columnWidths
                    coordinator: root.coordinator
                    onEditHooks: id => root.editingHooks = id
                }
            }
        }
    }

    Item { Layout.fillHeight: true }

    PlanHooksModel {
        id: hooks
        engine: root.engine
        project: root.coordinator.project
        onHooksSaved: root.coordinator.loadPlans()
    }
    SheetPopup {
        id: hooksSheet
        visible: root.editingHooks !== ""
        preferredWidth: 860
        preferredHeight: 640
        onClosed: root.editingHooks = ""
        onAboutToShow: hooks.plan = root.coordinator.hooksPlan(root.editingHooks)
        sheet: PlanHooksSheet {
            model: hooks
            onDismiss: hooksSheet.close()
        }
    }
}
