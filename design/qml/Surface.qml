pragma ComponentBehavior: Bound
import QtQuick
import Pindrel.Design

// The background of a container: its level's fill, an optional hairline border and the panel shadow.
// Inside glass or a filled container (Environment.pindrelFlattened) the fill is slightly see-through.
Item {
    id: root
    property int level: SurfaceLevel.Panel
    /// Negative: the theme's large radius.
    property real radius: -1
    property bool bordered: true
    readonly property real cornerRadius: radius >= 0 ? radius : Theme.metrics.radiusLarge
    readonly property bool flattened: Environment.pindrelFlattened
    readonly property color fillColor: Theme.surfaceFill(level, Theme.palette)
    // On the software renderer a tall surface's border sides are a translucent fill that renderer spreads over a
    // pool of threads; there BandedBorder draws them in shorter runs. At a fractional scale the runs would meet
    // between device rows, so there the border stays whole, as it does without room for the corners.
    readonly property bool banded: bordered && GraphicsInfo.api === GraphicsInfo.Software
                                   && Number.isInteger(Screen.devicePixelRatio) && height > bandHeight
                                   && cornerRadius >= Theme.metrics.hairline
    readonly property real bandHeight: Math.floor(92 / Screen.devicePixelRatio)

    SoftShadow {
        anchors.fill: parent
        color: Theme.palette.panelShadow
        blur: Theme.palette.panelShadowRadius
        offsetY: Theme.palette.panelShadowY
        cornerRadius: root.cornerRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.flattened ? Theme.opacity(root.fillColor, Theme.flattenedOpacity) : root.fillColor
    }
    Rectangle {
        anchors.fill: parent
        visible: root.bordered && !root.banded
        radius: root.cornerRadius
        color: "transparent"
        border.color: Theme.palette.hairline
        border.width: Theme.metrics.hairline
    }
    BandedBorder {
        anchors.fill: parent
        visible: root.banded
        color: Theme.palette.hairline
        borderWidth: Theme.metrics.hairline
        radius: root.cornerRadius
    }
}
