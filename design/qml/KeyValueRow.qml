import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One read-only fact: the label at the leading edge, the value (selectable) at the trailing edge.
// The widths come from the row's own width and the texts' natural widths only, never from a width a layout
// handed back, so the row settles in one pass in any host. When both do not fit on one line, the label
// keeps up to half the row and the value takes what is left; both wrap.
Item {
    id: root
    property string label
    property string value
    property string systemImage: ""
    property bool monospaced: false
    /// Unset (undefined) draws the value in the primary text colour.
    property var valueColor: undefined

    readonly property real gap: Theme.metrics.space5
    readonly property real iconSpan: systemImage !== "" ? icon.implicitWidth + Theme.metrics.space4 : 0
    readonly property real valueWidth: Math.max(0, Math.min(valueNatural.implicitWidth,
        width - Math.min(labelNatural.implicitWidth, width / 2) - gap - iconSpan))
    readonly property real labelWidth: Math.max(0, Math.min(labelNatural.implicitWidth,
                                                             width - gap - iconSpan - valueWidth))

    implicitWidth: labelNatural.implicitWidth + gap + iconSpan + valueNatural.implicitWidth
    implicitHeight: Math.max(labelText.height, valueText.height, icon.visible ? icon.height : 0)
                    + 2 * Theme.metrics.space4
    Layout.fillWidth: true

    // The texts' widths on one line. Measured apart: a wrapping text's own implicit width follows the
    // width it is given.
    Text {
        id: labelNatural
        visible: false
        Accessible.ignored: true
        text: root.label
        textFormat: Text.PlainText
        font: labelText.font
    }
    Text {
        id: valueNatural
        visible: false
        Accessible.ignored: true
        text: root.value
        textFormat: Text.PlainText
        font: valueText.font
    }
    PlainText {
        id: labelText
        objectName: "label"
        x: 0
        width: root.labelWidth
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Theme.type.body
        color: Theme.palette.textSecondary
        wrapMode: Text.Wrap
    }
    SymbolIcon {
        id: icon
        visible: root.systemImage !== ""
        x: valueText.x - Theme.metrics.space4 - width
        anchors.verticalCenter: parent.verticalCenter
        name: root.systemImage
        size: 10
        color: Theme.palette.textTertiary
    }
    TextEdit {
        id: valueText
        objectName: "value"
        x: root.width - width
        width: root.valueWidth
        anchors.verticalCenter: parent.verticalCenter
        text: root.value
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        font: root.monospaced ? Theme.type.mono : Theme.type.bodyStrong
        color: root.valueColor !== undefined ? root.valueColor : Theme.palette.textPrimary
        selectionColor: Theme.palette.accentSoft
        selectedTextColor: Theme.palette.textPrimary
        wrapMode: TextEdit.Wrap
        horizontalAlignment: TextEdit.AlignRight
        Accessible.role: Accessible.StaticText
        Accessible.name: root.value
    }
}
