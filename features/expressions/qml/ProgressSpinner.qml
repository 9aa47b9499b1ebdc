import QtQuick
import Pindrel.Design

// The smallest spinning progress indicator: an open ring that turns while `running`.
Item {
    id: root
    property bool running: false
    property color color: Theme.palette.textSecondary
    implicitWidth: 14
    implicitHeight: 14
    visible: running

    Canvas {
        id: ring
        anchors.fill: parent
        antialiasing: true
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 2
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 1.5, 0, Math.PI * 1.5)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running && root.visible && !Theme.reduceMotion
        }
    }
    onColorChanged: ring.requestPaint()
}
