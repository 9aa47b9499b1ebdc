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
    /// The sheet's default button: a Return that nothing else in the sheet used presses it.
    property bool isDefault: false
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    readonly property bool isAccent: role === StatusRole.Accent
    readonly property int motion: Theme.reduceMotion ? 0 : 120
    /// 0 at rest, 1 pressed: the one value the pressed state animates, so theme and enabled changes apply at once.
    property real pressMix: down ? 1 : 0
    Behavior on pressMix { NumberAnimation { duration: control.motion; easing.type: Easing.OutQuad } }

    // Whole points, so that the faded picture of a disabled button lies on the pixels of the live one.
    implicitWidth: Math.ceil(contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.metrics.controlHeight + 4
    leftPadding: Theme.metrics.space6
    rightPadding: Theme.metrics.space6
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: false
    opacity: enabled ? 1.0 - 0.1 * pressMix : 0.45
    Accessible.name: text
    Accessible.defaultButton: isDefault

    // The face (glow, plate, label) is drawn as one picture reaching past the glow's spread, so that a
    // disabled button fades as a whole: faded part by part, the label would stay bright on a see-through
    // plate and the glow would light the plate from below, which in dark still reads as a live button.
    readonly property real glowBlur: 12
    readonly property real glowReach: 2 * glowBlur
    topInset: -glowReach
    bottomInset: -glowReach
    leftInset: -glowReach
    rightInset: -glowReach

    /// Holds the label's place; the label itself is drawn with the face.
    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
    }
    background: Item {
        id: face
        layer.enabled: !control.enabled
        SoftShadow {
            anchors.fill: plate
            cornerRadius: Theme.metrics.radiusMedium
            blur: control.glowBlur
            offsetY: 3
            color: Theme.opacity(Theme.palette.accentGlow, 0.7 - 0.4 * control.pressMix)
        }
        GradientPlate {
            id: plate
            anchors.fill: parent
            anchors.margins: control.glowReach
            radius: Theme.metrics.radiusMedium
            from: control.isAccent ? Theme.palette.accent.fill : control.colors.solid
            to: control.isAccent ? ViewRules.mix(Theme.palette.accent.fillHover, Theme.palette.accent.fillPressed,
                                                 control.pressMix)
                                 : control.colors.solid
            borderColor: Theme.opacity("white", 0.18)
            borderWidth: Theme.metrics.hairline
        }
        ActionLabel {
            id: label
            x: control.contentItem.x - face.x
            y: control.contentItem.y - face.y
            width: control.contentItem.width
            height: control.contentItem.height
            title: control.text
            systemImage: control.systemImage
            placement: control.placement
            font: Theme.type.bodyStrong
            color: control.isAccent ? Theme.palette.accent.onFill : "white"
        }
        // The ring is made when keyboard focus first shows it.
        Loader {
            anchors.fill: plate
            active: control.visualFocus
            sourceComponent: FocusRing { radius: Theme.metrics.radiusMedium }
        }
    }
}
