import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Mapping

// The tick box of a grid row: a filled, accent-coloured check when on, an empty square when off. A check
// box by class, so assistive technology reads it as one even after a screen reader starts; the row owns
// the state.
T.CheckBox {
    id: control
    property bool on: false
    property string help
    /// What the row reads out for this cell.
    property string accessibleText: on ? MappingWords.checkedWord : MappingWords.uncheckedWord

    implicitWidth: 18
    implicitHeight: 18
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1.0 : 0.35
    checkable: false
    checked: on
    // The name also as the box's (undrawn) text, which Qt Quick reads out over the name.
    text: help
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.name: help
    ToolTip.visible: hovered && help !== ""
    ToolTip.delay: 600
    ToolTip.text: help

    contentItem: SymbolIcon {
        name: control.on ? "checkmark.square.fill" : "square"
        size: 12
        color: control.on ? Theme.palette.accent.base : Theme.palette.textTertiary
    }
    background: FocusRing {
        visible: control.visualFocus
        radius: Theme.metrics.radiusSmall
    }
}
