import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// One plan of the list: name, both databases, the last schema check and the row's four actions.
// A click outside the buttons opens the plan.
DataTableRow {
    id: root
    required property var modelData
    required property var columnWidths
    required property PlansCoordinator coordinator
    signal editHooks(string id)
    readonly property var plan: modelData

    height: 40
    implicitHeight: 40
    onActivated: coordinator.open(plan.id)

    TableCellText {
        width: root.columnWidths[0]
        text: root.plan.name
        kind: ColumnKind.Text
        emphasis: CellEmphasis.Primary
    }
    TableCellText {
        width: root.columnWidths[1]
        text: root.plan.source
        kind: ColumnKind.Identifier
        emphasis: CellEmphasis.Secondary
    }
    TableCellText {
        width: root.columnWidths[2]
        text: root.plan.target
        kind: ColumnKind.Identifier
        emphasis: CellEmphasis.Secondary
    }
    Item {
        id: checkCell
        width: root.columnWidths[3]
        height: root.height
        property string accessibleText: root.plan.checkTitle + (root.plan.age !== "" ? ", " + root.plan.age : "")
        HoverHandler { id: cellHover }
        ToolTip.visible: cellHover.hovered && root.plan.cellHelp !== ""
        ToolTip.delay: 600
        ToolTip.text: root.plan.cellHelp
        RowLayout {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.space4
            StatusPill {
                title: root.plan.checkTitle
                role: root.plan.checkRole
                systemImage: root.plan.checkSymbol
                Accessible.description: root.plan.cellHelp
            }
            PlainText {
                visible: root.plan.age !== ""
                text: root.plan.age
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
            SymbolIcon {
                id: unmanaged
                visible: root.plan.unmanagedHelp !== ""
                name: "exclamationmark.triangle.fill"
                size: 11
                color: Theme.palette.warn.solid
                Accessible.ignored: false
                Accessible.role: Accessible.StaticText
                Accessible.name: root.plan.unmanagedHelp
                HoverHandler { id: warnHover }
                ToolTip.visible: warnHover.hovered
                ToolTip.delay: 400
                ToolTip.text: root.plan.unmanagedHelp
            }
        }
    }
    Row {
        width: root.columnWidths[4]
        height: root.height
        spacing: 2
        property string accessibleText: ""
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "pencil"
            help: "Open this plan"
            onClicked: root.coordinator.open(root.plan.id)
        }
        Item {
            visible: root.plan.checking
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            WorkSpinner {
                anchors.centerIn: parent
                running: parent.visible
                accessibleName: "Checking schemas"
            }
        }
        IconButton {
            visible: !root.plan.checking
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "arrow.triangle.2.circlepath"
            help: "Re-read both schemas and record what this plan no longer matches. Nothing is changed."
            onClicked: root.coordinator.checkSchemas(root.plan.id)
        }
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "chevron.left.forwardslash.chevron.right"
            help: root.plan.hookHelp
            onClicked: root.editHooks(root.plan.id)
        }
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "trash"
            help: "Delete this plan"
            onClicked: root.coordinator.deletePlan(root.plan.id)
        }
    }
}
