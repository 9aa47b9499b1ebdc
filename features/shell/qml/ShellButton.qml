import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// The banners' buttons: `primary` filled in the accent, otherwise outlined and raised; `busy` shows a
// small spinner before the title.
AbstractButton {
    id: control
    property bool primary: true
    property string systemImage
    property bool busy: false

    implicitHeight: Theme.metrics.controlHeightSmall + 2
    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space5
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: Theme.metrics.radiusMedium
        opacity: control.enabled ? 1 : 0.55
        color: control.primary
               ? (control.down ? Theme.palette.accent.fillPressed
                               : control.hovered ? Theme.palette.accent.fillHover : Theme.palette.accent.fill)
               : (control.hovered ? Theme.palette.panelRaised : Theme.palette.panel)
        border.width: Theme.metrics.hairline
        border.color: control.primary ? Theme.palette.accentHairline : Theme.palette.border
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Theme.metrics.space3
            BusyIndicator {
                visible: control.busy
                running: control.busy
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                Accessible.ignored: true
            }
            SymbolIcon {
                visible: !control.busy && control.systemImage !== ""
                name: control.systemImage
                size: 11
                color: control.primary ? Theme.palette.accent.onFill : Theme.palette.textPrimary
            }
            Text {
                text: control.text
                font: Theme.type.bodyStrong
                color: control.primary ? Theme.palette.accent.onFill : Theme.palette.textPrimary
                opacity: control.enabled ? 1 : 0.8
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
        }
    }
}
