pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A row of figures, each a large number over its caption, spread over the row with thin dividers between.
// `metrics` is a plain list of { value, label } texts, shown word for word: the one form every screen hands
// it (a list model reads as no figures at all). A fresh list of as many figures keeps the cells: only a text
// that reads otherwise is set and laid out again, so a screen that follows a run hands a new list each poll.
RowLayout {
    id: root
    property var metrics: []
    spacing: 0
    Layout.fillWidth: true

    Repeater {
        model: root.metrics.length
        // A cell places its two texts and its divider itself, as a row of the figures' column and the divider
        // would: the column takes the width the divider and its margin leave, both centred on the cell's height.
        delegate: Item {
            id: cell
            required property int index
            readonly property var modelData: root.metrics[index] ?? ({ value: "", label: "" })
            readonly property bool divided: index < root.metrics.length - 1
            readonly property real trailing: divided ? 1 + Theme.metrics.space5 : 0
            readonly property real figuresHeight: value.implicitHeight + 2 + label.implicitHeight
            readonly property real figuresTop: Math.round((height - figuresHeight) / 2)
            implicitWidth: Math.max(value.implicitWidth, label.implicitWidth) + trailing
            implicitHeight: Math.max(figuresHeight, divided ? 34 : 0)
            Layout.fillWidth: true
            Layout.minimumWidth: divided ? Theme.metrics.space5 : 0

            PlainText {
                id: value
                y: cell.figuresTop
                width: cell.width - cell.trailing
                text: cell.modelData.value
                font: Theme.type.numericLarge
                color: Theme.palette.textPrimary
            }
            PlainText {
                id: label
                y: cell.figuresTop + Math.round(value.implicitHeight + 2)
                width: cell.width - cell.trailing
                text: cell.modelData.label
                font: Theme.type.caption
                color: Theme.palette.textSecondary
            }
            Rectangle {
                objectName: "divider"
                visible: cell.divided
                x: cell.width - cell.trailing
                y: Math.round((cell.height - 34) / 2)
                width: 1
                height: 34
                color: Theme.palette.hairline
            }
        }
    }
}
