import QtQuick
import QtQuick.Layouts
import Pindrel.Overview
import Pindrel.Design

// The hero's picture of a sync from a source to a target database, with a column of stage badges in the
// middle. Decorative: hidden from assistive technology and transparent to the pointer.
Item {
    id: root
    property var stages: []
    property real period: 5.0
    property bool reduceMotion: false
    /// False while the dashboard is not on screen: no frames are drawn.
    property bool running: true
    enabled: false
    Accessible.ignored: true

    SyncCanvas {
        id: canvas
        objectName: "syncCanvas"
        anchors.fill: parent
        period: root.period
        reduceMotion: root.reduceMotion
        running: root.running
        sourceTint: Theme.palette.info.solid
        targetTint: Theme.palette.warn.solid
        sunken: Theme.palette.panelSunken
    }
    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -0.06 * root.height
        spacing: Theme.metrics.space3
        Repeater {
            model: root.stages
            delegate: Item {
                id: badge
                required property string modelData
                implicitWidth: 104
                implicitHeight: label.implicitHeight + 2 * Theme.metrics.space3
                SoftShadow {
                    anchors.fill: parent
                    cornerRadius: 9
                    blur: 7
                    offsetY: 2
                    color: Theme.opacity("black", 0.35)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: Theme.opacity(Theme.palette.panelRaised, 0.62)
                    border.width: 1
                    border.color: Theme.opacity("white", 0.14)
                }
                RowLayout {
                    id: label
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.space4
                    anchors.rightMargin: Theme.metrics.space4
                    spacing: 0
                    PlainText { text: badge.modelData; font: Theme.type.caption; color: Theme.palette.textPrimary; Accessible.ignored: true }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.space4 }
                    Rectangle {
                        // The check in white on a disc in the ok colour.
                        implicitWidth: 11
                        implicitHeight: 11
                        radius: 5.5
                        color: Theme.palette.ok.solid
                        SymbolIcon { anchors.centerIn: parent; name: "checkmark"; size: 8; color: "white" }
                    }
                }
            }
        }
    }
}
