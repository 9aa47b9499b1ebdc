import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// The mapping's counts under the grids, and why the plan cannot run while it has errors.
Item {
    id: root
    /// {value, label, role, dot} per figure (MappingPage.totals); empty leaves the bar empty.
    required property var figures
    property string errorSentence: ""

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space5
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space6

    Surface {
        anchors.fill: parent
        level: SurfaceLevel.Panel
        bordered: true
        radius: Theme.metrics.radiusMedium
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.space6
        anchors.rightMargin: Theme.metrics.space6
        spacing: Theme.metrics.space6

        Repeater {
            model: root.figures
            delegate: Row {
                id: figure
                required property var modelData
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.metrics.space3
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.value + " " + modelData.label
                StatusDot {
                    visible: figure.modelData.dot
                    anchors.verticalCenter: parent.verticalCenter
                    role: figure.modelData.role
                    size: 6
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: figure.modelData.value
                    textFormat: Text.PlainText
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textPrimary
                    Accessible.ignored: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: figure.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                    Accessible.ignored: true
                }
            }
        }
        Item { Layout.fillWidth: true }
        PlainText {
            visible: root.errorSentence !== ""
            Layout.alignment: Qt.AlignVCenter
            text: root.errorSentence
            font: Theme.type.caption
            color: Theme.statusColors(StatusRole.Danger, Theme.palette).solid
        }
    }
}
