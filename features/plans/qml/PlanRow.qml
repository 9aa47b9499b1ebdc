import QtQuick
import Pindrel.Design
import Pindrel.Plans

// One plan of the list: name, both databases, the last schema check and the row's four actions.
// A click outside the buttons opens the plan.
DataTableRow {
    id: root
    required property string planID
    required property string name
    required property string source
    required property string target
    required property string hookHelp
    required property string checkTitle
    required property int checkRole
    required property string checkSymbol
    required property string age
    required property string cellHelp
    required property string unmanagedHelp
    required property bool checking
    required property var columnWidths
    required property PlansCoordinator coordinator
    signal editHooks(string id)

    height: Theme.metrics.space8 + Theme.metrics.space4
    implicitHeight: height
    onActivated: coordinator.open(planID)

    TableCellText {
        width: root.columnWidths[0]
        text: root.name
        kind: ColumnKind.Text
        emphasis: CellEmphasis.Primary
    }
    TableCellText {
        width: root.columnWidths[1]
        text: root.source
        kind: ColumnKind.Identifier
        emphasis: CellEmphasis.Secondary
    }
    TableCellText {
        width: root.columnWidths[2]
        text: root.target
        kind: ColumnKind.Identifier
        emphasis: CellEmphasis.Secondary
    }
    Item {
        id: checkCell
        width: root.columnWidths[3]
        height: root.height
        property string accessibleText: root.checkTitle + (root.age !== "" ? ", " + root.age : "")
        HoverHelp { anchors.fill: parent; help: root.cellHelp }
        // A plain row of centred parts: a layout would cost every row a layout pass of its own.
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.space4
            StatusPill {
                anchors.verticalCenter: parent.verticalCenter
                title: root.checkTitle
                role: root.checkRole
                systemImage: root.checkSymbol
                Accessible.description: root.cellHelp
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.age !== ""
                text: root.age
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
            // Made only for the plans that warn.
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: root.unmanagedHelp !== ""
                visible: active
                source: "UnmanagedWarning.qml"
                onLoaded: (item as UnmanagedWarning).help = Qt.binding(() => root.unmanagedHelp)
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
            help: PlansWords.openHelp
            onClicked: root.coordinator.open(root.planID)
        }
        // The spinner of a check under way is made while one is.
        Loader {
            active: root.checking
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            sourceComponent: Item {
                WorkSpinner {
                    anchors.centerIn: parent
                    running: true
                    accessibleName: PlansWords.checking
                }
            }
        }
        IconButton {
            visible: !root.checking
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "arrow.triangle.2.circlepath"
            help: PlansWords.checkHelp
            onClicked: root.coordinator.checkSchemas(root.planID)
        }
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "chevron.left.forwardslash.chevron.right"
            help: root.hookHelp
            onClicked: root.editHooks(root.planID)
        }
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "trash"
            help: PlansWords.deleteHelp
            onClicked: root.coordinator.deletePlan(root.planID)
        }
    }
}
