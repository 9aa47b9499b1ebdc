pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Mapping

// The table grid's bulk selection: a borderless checklist button opening "Select all shown" and
// "Deselect all shown".
IconButton {
    id: root
    signal selectAll(bool selected)

    implicitWidth: 30
    systemImage: "checklist"
    help: MappingWords.bulkSelection
    onClicked: menu.visible ? menu.close() : menu.open()

    T.Popup {
        id: menu
        y: root.height + Theme.metrics.space2
        x: root.width - width
        width: 200
        padding: Theme.metrics.space2
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        contentItem: Column {
            Repeater {
                model: [ { title: MappingWords.selectAllShown, selected: true }, { title: MappingWords.deselectAllShown, selected: false } ]
                T.ItemDelegate {
                    id: item
                    required property var modelData
                    width: menu.availableWidth
                    implicitHeight: Theme.metrics.controlHeight
                    leftPadding: Theme.metrics.space4
                    hoverEnabled: true
                    readonly property int accessibleRole: Accessible.MenuItem
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: modelData.title
                    contentItem: PlainText {
                        text: item.modelData.title
                        font: Theme.type.body
                        color: Theme.palette.textPrimary
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: Theme.metrics.radiusSmall
                        color: item.hovered ? Theme.palette.rowHover : "transparent"
                    }
                    onClicked: {
                        menu.close()
                        root.selectAll(item.modelData.selected)
                    }
                }
            }
        }
        background: Rectangle {
            radius: Theme.metrics.radiusMedium
            color: Theme.palette.panelRaised
            border.color: Theme.palette.border
            border.width: Theme.metrics.hairline
        }
    }
}
