import QtQuick
import Pindrel.Design

// A small progress spinner in the theme's colours: a ring with a turning accent arc.
Item {
    id: root
    property real size: 16
    property bool running: visible
    property color color: Theme.palette.accent.base
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Indicator
    Accessible.name: "In progress"

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: Theme.opacity(root.color, 0.22)
        border.width: Math.max(1.5, root.size / 8)
    }
    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const line = Math.max(1.5, root.size / 8)
            ctx.lineWidth = line
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, (Math.min(width, height) - line) / 2, -Math.PI / 2, Math.PI / 3)
            ctx.stroke()
        }
        Connections {
            target: root
            function onColorChanged() { arc.requestPaint() }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running && !Theme.reduceMotion
        }
    }
}
