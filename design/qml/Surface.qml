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
    // The software renderer blends a translucent fill of 96 or more device rows on a pool of threads, 64 rows
    // to a thread, which costs a tall panel's first frame more than the rest of the panel. The border's sides
    // are such a fill: there the border is drawn in bands shorter than that, each a clipped copy of the whole,
    // that meet on whole rows, so that each pixel is drawn once, as before. At a fractional scale they would
    // meet between device rows, so there the border stays whole. The bands reach a point past the surface's
    // outer edges: a clip on an edge drew the hairline there a shade lighter.
    readonly property bool banded: bordered && GraphicsInfo.api === GraphicsInfo.Software
                                   && Number.isInteger(Screen.devicePixelRatio) && height > bandHeight
    // Under 96 device rows with the point an end band reaches past the edge.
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
    Repeater {
        model: root.banded ? Math.ceil(root.height / root.bandHeight) : 0
        Item {
            id: band
            required property int index
            readonly property real from: band.index * root.bandHeight
            readonly property bool isFirst: band.index === 0
            readonly property bool isLast: band.from + root.bandHeight >= root.height
            x: -1
            y: band.isFirst ? -1 : band.from
            width: root.width + 2
            height: Math.min(root.bandHeight, root.height - band.from) + (band.isFirst ? 1 : 0) + (band.isLast ? 1 : 0)
            clip: true
            Rectangle {
                x: 1
                y: -band.y
                width: root.width
                height: root.height
                radius: root.cornerRadius
                color: "transparent"
                border.color: Theme.palette.hairline
                border.width: Theme.metrics.hairline
            }
        }
    }
}
