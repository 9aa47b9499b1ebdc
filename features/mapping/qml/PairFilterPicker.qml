pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design

// The table grid's choice of which pairs to show, in the frame of the design's fields.
T.ComboBox {
    id: control
    property var titles: []
    model: titles
    implicitWidth: 130
    implicitHeight: Theme.metrics.controlHeight
    leftPadding: Theme.metrics.space4
    rightPadding: Theme.metrics.space4 + 14
    font: Theme.type.body
    hoverEnabled: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: "Show"
    Accessible.description: displayText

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
        x: control.width - width - Theme.metrics.space4
        y: (control.height - height) / 2
        name: "chevron.up.chevron.down"
        size: 9
        color: Theme.palette.textTertiary
    }
    delegate: T.ItemDelegate {
        id: option
        required property int index
        required property string modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: Theme.metrics.controlHeight
        leftPadding: Theme.metrics.space4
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
        width: Math.max(control.width, 160)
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
