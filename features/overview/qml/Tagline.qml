import QtQuick
import QtQuick.Layouts
import Pindrel.Overview
import Pindrel.Design

// Small, widely spaced capitals beside the artwork, with a thin gradient bar on their left.
Item {
    id: root
    implicitWidth: 132 + Theme.metrics.space4
    implicitHeight: lines.implicitHeight
    Layout.preferredWidth: implicitWidth
    Layout.minimumWidth: implicitWidth
    Layout.maximumWidth: implicitWidth

    RowLayout {
        width: 132
        spacing: Theme.metrics.space5
        Rectangle {
            Layout.preferredWidth: 2
            Layout.fillHeight: true
            radius: 1
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.palette.info.solid }
                GradientStop { position: 1; color: Theme.palette.warn.solid }
            }
        }
        ColumnLayout {
            id: lines
            spacing: 3
            Repeater {
                model: OverviewWords.taglineLines
                delegate: Text {
                    required property string modelData
                    text: modelData
                    textFormat: Text.PlainText
                    font.family: Theme.type.caption.family
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    font.letterSpacing: 2.6
                    color: Theme.palette.textSecondary
                    Layout.preferredHeight: modelData === "" ? Theme.metrics.space4 : implicitHeight
                }
            }
        }
    }
}
