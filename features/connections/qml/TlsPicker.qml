pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design

// A menu-style picker of the TLS modes, in the frame and colours of the form's text fields.
T.ComboBox {
    id: control
    implicitWidth: 220
    implicitHeight: Theme.metrics.controlHeight + 4
    leftPadding: Theme.metrics.space5
    rightPadding: Theme.metrics.space5 + 16
    font: Theme.type.body
    Accessible.role: Accessible.ComboBox
    Accessible.name: "TLS / SSL"

    background: FieldChrome {}
    contentItem: PlainText {
        text: control.displayText
        font: control.font
        color: Theme.palette.textPrimary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    indicator: SymbolIcon {
        x: control.width - width - Theme.metrics.space5
        y: (control.height - height) / 2
        name: "chevron.up.chevron.down"
        size: 11
        color: Theme.palette.textTertiary
    }
    delegate: T.ItemDelegate {
        id: option
        required property int index
        required property string modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: Theme.metrics.controlHeight
        leftPadding: Theme.metrics.space5
        highlighted: control.highlightedIndex === index
        hoverEnabled: true
        Accessible.name: modelData
        contentItem: PlainText {
            text: option.modelData
            font: Theme.type.body
            color: Theme.palette.textPrimary
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.metrics.radiusSmall
            color: option.highlighted || option.hovered ? Theme.palette.rowHover : "transparent"
        }
    }
    popup: T.Popup {
        y: control.height + Theme.metrics.space2
        width: control.width
        implicitHeight: contentItem.implicitHeight + 2 * Theme.metrics.space2
        padding: Theme.metrics.space2
        contentItem: ListView {
            // Qt does not describe the type of the combo box's instance model to the linter, so it is read
            // through an untyped handle.
            readonly property var picker: control
            clip: true
            implicitHeight: contentHeight
            model: control.popup.visible ? picker.delegateModel : null
            currentIndex: control.highlightedIndex
        }
        background: Rectangle {
            radius: Theme.metrics.radiusMedium
            color: Theme.palette.panelRaised
            border.color: Theme.palette.border
            border.width: Theme.metrics.hairline
        }
    }
}
