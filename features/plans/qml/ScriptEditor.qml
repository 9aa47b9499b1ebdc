import QtQuick
import QtQuick.Controls
import Pindrel.Design

// A multi-line plain-text SQL editor on a bordered field; `edited` carries each change as typed.
Rectangle {
    id: root
    property string text
    property string name
    signal edited(string text)

    implicitHeight: Math.max(120, area.implicitHeight + 2 * Theme.metrics.space4)
    radius: Theme.metrics.radiusSmall
    color: Theme.palette.panelSunken
    border.width: Theme.metrics.hairline
    border.color: area.activeFocus ? Theme.palette.focusRing : Theme.palette.border

    TextArea {
        id: area
        anchors.fill: parent
        anchors.margins: Theme.metrics.space2
        text: root.text
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.NoWrap
        font: Theme.type.mono
        color: Theme.palette.textPrimary
        selectByMouse: true
        background: null
        Accessible.role: Accessible.EditableText
        Accessible.name: root.name
        onTextChanged: if (text !== root.text) root.edited(text)
    }
}
