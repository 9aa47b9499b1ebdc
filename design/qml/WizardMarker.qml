import QtQuick
import Pindrel.Design

// The numbered circle of one wizard step: a check when complete, the number with a ring and glow when
// current, the number on a sunken disc when not started.
Item {
    id: root
    required property var step
    required property int number
    implicitWidth: 27
    implicitHeight: 27
    Accessible.role: Accessible.StaticText
    Accessible.name: step.accessibilityLabel(number)

    SoftShadow {
        anchors.fill: parent
        visible: root.step.current
        cornerRadius: width / 2
        blur: 10
        color: Theme.palette.accentGlow
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.step.upcoming ? Theme.palette.panelSunken : Theme.palette.accent.base
    }
    Rectangle {
        anchors.fill: parent
        visible: !root.step.complete
        radius: width / 2
        color: "transparent"
        border.width: root.step.current ? 4 : Theme.metrics.hairline
        border.color: root.step.current ? Theme.opacity(Theme.palette.accent.base, 0.35) : Theme.palette.border
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: root.step.complete
        name: "checkmark"
        size: 11
        color: Theme.palette.accent.onFill
    }
    Text {
        anchors.centerIn: parent
        visible: !root.step.complete
        text: root.step.markerText(root.number)
        textFormat: Text.PlainText
        font: Theme.type.bodyStrong
        color: root.step.upcoming ? Theme.palette.textTertiary : Theme.palette.accent.onFill
    }
}
