import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// A check box with its title in the body type. A check box by class, so that assistive technology reads
// its role, its checked state and whether it is enabled from the control itself; the owner binds `checked`
// and flips its own state on `clicked`.
T.CheckBox {
    id: root
    property string title

    checkable: false
    text: title
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: Math.max(implicitContentHeight, Theme.metrics.controlHeightSmall)
    Accessible.name: title

    indicator: null
    background: null
    contentItem: RowLayout {
        spacing: Theme.metrics.space3
        Rectangle {
            implicitWidth: 14
            implicitHeight: 14
            radius: 3
            color: root.checked ? Theme.palette.accent.base : Theme.palette.panelSunken
            border.width: Theme.metrics.hairline
            border.color: root.checked ? Theme.palette.accent.base : Theme.palette.borderStrong
            SymbolIcon {
                anchors.centerIn: parent
                visible: root.checked
                name: "checkmark"
                size: 11
                color: Theme.palette.accent.onFill
            }
            FocusRing {
                anchors.fill: parent
                radius: 3
                visible: root.visualFocus
            }
        }
        PlainText {
            text: root.title
            font: Theme.type.body
            color: Theme.palette.textPrimary
            Accessible.ignored: true
        }
    }
}
