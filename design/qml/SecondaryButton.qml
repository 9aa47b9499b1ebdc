import QtQuick
import QtQuick.Templates as T
import Pindrel.Design

// Every other action: a raised neutral plate with a border and text in the role's colour; pressing tints
// the plate with the role's soft colour. Hovering changes nothing.
T.Button {
    id: control
    property int role: StatusRole.Neutral
    property string systemImage: ""
    property int placement: ActionLabel.Leading
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    readonly property bool isNeutral: role === StatusRole.Neutral
    readonly property int motion: Theme.reduceMotion ? 0 : 120
    /// 0 at rest, 1 pressed: the one value the pressed state animates, so theme changes apply at once.
    property real pressMix: down ? 1 : 0
    Behavior on pressMix { NumberAnimation { duration: control.motion; easing.type: Easing.OutQuad } }

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Theme.metrics.controlHeight + 4
    leftPadding: Theme.metrics.space6
    rightPadding: Theme.metrics.space6
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: false
    opacity: enabled ? 1.0 : 0.45
    Accessible.name: text

    contentItem: ActionLabel {
        title: control.text
        systemImage: control.systemImage
        placement: control.placement
        font: Theme.type.bodyStrong
        color: control.isNeutral ? Theme.palette.textPrimary : control.colors.onSoft
    }
    background: Rectangle {
        radius: Theme.metrics.radiusMedium
        color: ViewRules.mix(Theme.palette.panelRaised, control.colors.soft, control.pressMix)
        border.width: Theme.metrics.hairline
        border.color: control.isNeutral ? Theme.palette.border : control.colors.border
        // The ring is made when keyboard focus first shows it.
        Loader {
            anchors.fill: parent
            active: control.visualFocus
            sourceComponent: FocusRing { radius: Theme.metrics.radiusMedium }
        }
    }
}
