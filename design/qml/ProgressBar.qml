import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A thin capsule filled from the leading edge in proportion to `fraction`, in the accent colours or a
// status role's, glowing softly under the fill. The fraction is clamped to 0…1; one that is not a finite
// number counts as 0. Any progress shows at least a 4-point stub.
Item {
    id: root
    property real fraction: 0
    /// -1: the accent colours; else a StatusRole.
    property int role: -1
    readonly property real shownFraction: ViewRules.progressFraction(fraction)
    readonly property real fillWidth: ViewRules.progressFillWidth(fraction, width)
    readonly property bool hasRole: role >= 0
    readonly property color solid: hasRole ? Theme.statusColors(role, Theme.palette).solid : Theme.palette.accent.base
    readonly property color startColor: hasRole ? Theme.opacity(solid, 0.75) : Theme.palette.accent.fillPressed
    readonly property color endColor: hasRole ? solid : Theme.palette.accent.base
    readonly property color glow: hasRole ? Theme.opacity(solid, 0.3) : Theme.palette.accentGlow

    implicitWidth: 120
    implicitHeight: 8
    Layout.fillWidth: true
    Accessible.role: Accessible.ProgressBar
    Accessible.name: ViewRules.percentText(shownFraction)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.palette.panelSunken
    }
    SoftShadow {
        objectName: "glow"
        visible: root.fillWidth > 0
        width: root.fillWidth
        height: parent.height
        cornerRadius: height / 2
        blur: 6
        color: root.glow
    }
    Rectangle {
        objectName: "fill"
        visible: root.fillWidth > 0
        width: root.fillWidth
        height: parent.height
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.startColor }
            GradientStop { position: 1; color: root.endColor }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.color: Theme.palette.hairline
        border.width: Theme.metrics.hairline
    }
}
