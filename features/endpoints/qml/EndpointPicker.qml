pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Endpoints

// Chooses the two ends of a data flow from a model that adopts EndpointChoosing: a source slot, the swap
// button and a target slot, over the pool of the project's connections. Drag a chip onto a slot, or click
// chips: the first click fills the source, every later one the target.
Item {
    id: root
    /// The adopter of EndpointChoosing the picker reads and calls.
    required property EndpointChoosing model
    readonly property alias rules: rules

    implicitWidth: 560
    implicitHeight: column.implicitHeight

    EndpointPickerState {
        id: rules
        model: root.model
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: Theme.metrics.space6

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            EndpointSlotView {
                slot: rules.source
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
            }
            SecondaryButton {
                id: swap
                objectName: "swapButton"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Theme.metrics.space8
                implicitWidth: 30
                implicitHeight: 30
                leftPadding: 0
                rightPadding: 0
                enabled: rules.swapEnabled
                Accessible.name: EndpointWords.swapHelp
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: EndpointWords.swapHelp
                hoverEnabled: true
                onClicked: rules.swap()
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.left.arrow.right"
                        size: 12
                        color: Theme.palette.textPrimary
                    }
                }
            }
            EndpointSlotView {
                slot: rules.target
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
            }
        }

        Panel {
            visible: rules.poolVisible
            Layout.fillWidth: true
            title: EndpointWords.poolTitle
            subtitle: EndpointWords.poolSubtitle
            systemImage: "square.grid.2x2"
            level: SurfaceLevel.Panel
            padded: true
            fillsHeight: false
            density: PanelDensity.Comfortable

            Callout {
                visible: !rules.hasConnections
                Layout.fillWidth: true
                text: EndpointWords.noConnections
                role: StatusRole.Info
                reportable: true
            }
            GridView {
                id: pool
                visible: rules.hasConnections
                Layout.fillWidth: true
                readonly property real gap: Theme.metrics.space5
                // Each cell carries the gap on its trailing side, so the view reaches one gap past the panel's
                // padding and the last column's gap falls outside.
                readonly property int columns: Math.max(1, Math.floor(width / (240 + gap)))
                Layout.rightMargin: -gap
                implicitHeight: contentHeight
                interactive: false
                cellWidth: Math.floor(width / columns)
                cellHeight: measure.implicitHeight + gap
                model: rules.chips
                Accessible.role: Accessible.List
                Accessible.name: EndpointWords.poolTitle
                // The pool's last row needs no gap below it.
                Layout.bottomMargin: -gap
                delegate: Item {
                    id: cell
                    required property string connectionId
                    required property string address
                    required property string caption
                    required property string engineSymbol
                    required property string badge
                    required property string accessibleName
                    width: pool.cellWidth
                    height: pool.cellHeight
                    ConnectionChip {
                        width: parent.width - pool.gap
                        connectionId: cell.connectionId
                        address: cell.address
                        caption: cell.caption
                        engineSymbol: cell.engineSymbol
                        badge: cell.badge
                        accessibleName: cell.accessibleName
                        draggable: true
                        clickable: true
                        onActivated: rules.click(cell.connectionId)
                    }
                }
            }
            ConnectionChip {
                id: measure
                visible: false
                draggable: true
                address: "m"
                caption: "m"
                engineSymbol: "cylinder"
            }
        }
    }
}
