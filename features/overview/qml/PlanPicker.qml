import QtQuick
import QtQuick.Controls
import Pindrel.Design

// The breakdown's choice of the whole project or one plan, as a menu at its ideal width.
ComboBox {
    id: picker
    // Room for a plan's name in the 360-point breakdown; longer names are shortened.
    implicitWidth: 180
    implicitHeight: Theme.metrics.controlHeightSmall
    leftPadding: Theme.metrics.space4
    rightPadding: Theme.metrics.space4 + chevron.width + Theme.metrics.space3
    font: Theme.type.caption
    Accessible.role: Accessible.ComboBox

    contentItem: PlainText {
        text: picker.displayText
        font: picker.font
        color: Theme.palette.textPrimary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: SymbolIcon {
        id: chevron
        x: picker.width - width - Theme.metrics.space4
        y: (picker.height - height) / 2
        name: "chevron.down"
        size: 11
        color: Theme.palette.textSecondary
    }
    background: Rectangle {
        radius: Theme.metrics.radiusSmall
        color: picker.hovered ? Theme.palette.panelRaised : Theme.palette.panelSunken
        border.width: Theme.metrics.hairline
        border.color: Theme.palette.border
    }
}
