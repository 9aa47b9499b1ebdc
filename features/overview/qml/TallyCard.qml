import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One tally: its symbol on a tile, the engine's figure with the locale's grouping, a label and a detail.
Rectangle {
    id: card
    required property string label
    required property string symbol
    required property string value
    required property string detail

    Layout.fillWidth: true
    Layout.alignment: Qt.AlignTop
    Layout.preferredWidth: 10
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space6
    radius: Theme.metrics.radiusLarge
    color: Theme.palette.panel
    border.width: 1
    border.color: Theme.palette.hairline
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value + ", " + detail

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.metrics.space6
        spacing: Theme.metrics.space5
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 34
            implicitHeight: 34
            radius: Theme.metrics.radiusMedium
            color: Theme.palette.panelRaised
            SymbolIcon {
                anchors.centerIn: parent
                name: card.symbol
                size: 14
                font.weight: Font.Medium
                color: Theme.palette.textSecondary
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 2
            PlainText { text: card.value; font: Theme.type.numericLarge; color: Theme.palette.textPrimary }
            PlainText { Layout.fillWidth: true; text: card.label; font: Theme.type.body; color: Theme.palette.textSecondary; wrapMode: Text.Wrap }
            PlainText { Layout.fillWidth: true; text: card.detail; font: Theme.type.caption; color: Theme.palette.textTertiary; wrapMode: Text.Wrap }
        }
    }
}
