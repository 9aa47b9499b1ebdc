pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A row of figures, each a large number over its caption, spread over the row with thin dividers between.
// `metrics` is a list of { value, label } texts, shown word for word. A fresh list of as many figures keeps
// the cells: only a text that reads otherwise is set and laid out again.
RowLayout {
    id: root
    property var metrics: []
    spacing: 0
    Layout.fillWidth: true

    Repeater {
        model: root.metrics.length
        delegate: RowLayout {
            id: cell
            required property int index
            readonly property var modelData: root.metrics[index] ?? ({ value: "", label: "" })
            spacing: 0
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                PlainText {
                    Layout.fillWidth: true
                    text: cell.modelData.value
                    font: Theme.type.numericLarge
                    color: Theme.palette.textPrimary
                }
                PlainText {
                    Layout.fillWidth: true
                    text: cell.modelData.label
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                }
            }
            Rectangle {
                objectName: "divider"
                visible: cell.index < root.metrics.length - 1
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: Theme.metrics.space5
                implicitWidth: 1
                implicitHeight: 34
                color: Theme.palette.hairline
            }
        }
    }
}
