pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Plans

// Two segments: which side is made to match the other. `chosen` carries the picked index.
Rectangle {
    id: root
    property int current: 0
    readonly property var choices: SchemaChangeWords.directions
    signal chosen(int index)

    implicitWidth: 280
    implicitHeight: Theme.metrics.controlHeight
    radius: Theme.metrics.radiusSmall
    color: Theme.palette.panelSunken
    border.width: Theme.metrics.hairline
    border.color: Theme.palette.border
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.PageTabList
    Accessible.name: SchemaChangeWords.direction

    RowLayout {
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2
        Repeater {
            model: root.choices
            delegate: Rectangle {
                id: choice
                required property string modelData
                required property int index
                readonly property bool isCurrent: root.current === index
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: Theme.metrics.radiusSmall - 1
                color: isCurrent ? Theme.palette.panelRaised : "transparent"
                border.width: isCurrent ? Theme.metrics.hairline : 0
                border.color: Theme.palette.border
                Accessible.role: Accessible.PageTab
                Accessible.name: choice.modelData
                Accessible.selected: isCurrent
                Accessible.onPressAction: root.chosen(index)
                PlainText {
                    anchors.centerIn: parent
                    text: parent.modelData
                    font: parent.isCurrent ? Theme.type.bodyStrong : Theme.type.body
                    color: parent.isCurrent ? Theme.palette.textPrimary : Theme.palette.textSecondary
                    Accessible.ignored: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (!parent.isCurrent) root.chosen(parent.index)
                }
            }
        }
    }
}
