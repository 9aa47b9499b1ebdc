import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// The step indicator heading a multi-step sheet: every step's marker, title and description in one row,
// joined by connectors that take the width left over. It only draws the steps it is given.
Item {
    id: root
    /// WizardStep values, first step leftmost.
    property var steps: []
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space7
    implicitHeight: (steps.length > 0 ? row.implicitHeight : 0) + 2 * Theme.metrics.space6

    Surface {
        anchors.fill: parent
        level: SurfaceLevel.Panel
    }
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.metrics.space7
        anchors.rightMargin: Theme.metrics.space7
        anchors.topMargin: Theme.metrics.space6
        spacing: 0

        Repeater {
            model: root.steps.length
            delegate: RowLayout {
                id: cell
                required property int index
                readonly property var step: root.steps[index]
                readonly property bool last: index === root.steps.length - 1
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: !last
                spacing: 0

                RowLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.metrics.space5
                    WizardMarker {
                        Layout.alignment: Qt.AlignTop
                        step: cell.step
                        number: cell.index + 1
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: true
                        Layout.minimumWidth: 48
                        Layout.preferredWidth: Math.max(title.implicitWidth, subtitle.implicitWidth)
                        spacing: 1
                        Text {
                            id: title
                            Layout.fillWidth: true
                            text: cell.step.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.type.bodyStrong
                            color: cell.step.upcoming ? Theme.palette.textSecondary : Theme.palette.textPrimary
                        }
                        Text {
                            id: subtitle
                            Layout.fillWidth: true
                            text: cell.step.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.type.caption
                            color: Theme.palette.textTertiary
                        }
                    }
                }
                Rectangle {
                    visible: !cell.last
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 13
                    Layout.leftMargin: Theme.metrics.space5
                    Layout.rightMargin: Theme.metrics.space5
                    implicitHeight: 1.5
                    radius: 0.75
                    color: cell.step.leadsAccentConnector ? Theme.opacity(Theme.palette.accent.base, 0.7)
                                                          : Theme.palette.hairline
                }
            }
        }
        Item {
            // Keeps a lone step at the leading edge.
            Layout.fillWidth: root.steps.length <= 1
        }
    }
}
