import QtQuick
import QtQuick.Templates as T
import Pindrel.Design

// The one main action of a screen, sheet or banner: a filled control with a soft glow. The accent role
// draws a gradient; every other role a flat fill in its strong colour. Hovering changes nothing.
T.Button {
    id: control
    property int role: StatusRole.Accent
    property string systemImage: ""
    property int placement: ActionLabel.Leading
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    readonly property bool isAccent: role === StatusRole.Accent
    readonly property bool pressedLook: down
    readonly property int motion: Theme.reduceMotion ? 0 : 120

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Theme.metrics.controlHeight + 4
    leftPadding: Theme.metrics.space6
    rightPadding: Theme.metrics.space6
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: false
    opacity: !enabled ? 0.45 : (down ? 0.9 : 1.0)
    Behavior on opacity {
        enabled: control.enabled
        NumberAnimation { duration: control.motion; easing.type: Easing.OutQuad }
    }
    Accessible.name: text

    contentItem: ActionLabel {
        title: control.text
        systemImage: control.systemImage
        placement: control.placement
        font: Theme.type.bodyStrong
        color: control.isAccent ? Theme.palette.accent.onFill : "white"
    }
    background: Item {
        implicitHeight: Theme.metrics.controlHeight + 4
        SoftShadow {
            id: glow
            anchors.fill: parent
            cornerRadius: Theme.metrics.radiusMedium
            blur: 12
            offsetY: 3
            property real strength: control.down ? 0.3 : 0.7
            Behavior on strength { NumberAnimation { duration: control.motion; easing.type: Easing.OutQuad } }
            color: Theme.opacity(Theme.palette.accentGlow, strength)
        }
        GradientPlate {
            anchors.fill: parent
            radius: Theme.metrics.radiusMedium
            from: control.isAccent ? Theme.palette.accent.fill : control.colors.solid
            to: control.isAccent ? (control.down ? Theme.palette.accent.fillPressed : Theme.palette.accent.fillHover)
                                 : control.colors.solid
            Behavior on to { ColorAnimation { duration: control.motion; easing.type: Easing.OutQuad } }
            borderColor: Theme.opacity("white", 0.18)
            borderWidth: Theme.metrics.hairline
        }
        FocusRing {
            anchors.fill: parent
            radius: Theme.metrics.radiusMedium
            visible: control.visualFocus
        }
    }
}
