import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// An on/off switch with its label and an optional line below it; a check box by class, which is what
// assistive technology reads it as.
T.CheckBox {
    id: control
    property string detail: ""
    property font titleFont: Theme.type.bodyStrong
    implicitWidth: Math.max(0, contentItem.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(contentItem.implicitHeight, indicator.implicitHeight)
    leftPadding: indicator.implicitWidth + Theme.metrics.space5
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    indicator: Rectangle {
        implicitWidth: 34
        implicitHeight: 20
        y: Theme.metrics.space1
        radius: height / 2
        color: control.checked ? Theme.palette.accent.base : Theme.palette.panelSunken
        border.color: control.checked ? "transparent" : Theme.palette.border
        border.width: Theme.metrics.hairline
        Rectangle {
            width: 16
            height: 16
            radius: 8
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: Theme.palette.panelRaised
        }
    }
    contentItem: ColumnLayout {
        spacing: 2
        PlainText {
            Layout.fillWidth: true
            text: control.text
            font: control.titleFont
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        PlainText {
            Layout.fillWidth: true
            visible: control.detail !== ""
            text: control.detail
            font: Theme.type.caption
            color: Theme.palette.textTertiary
            wrapMode: Text.Wrap
        }
    }
}
