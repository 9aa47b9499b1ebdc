import QtQuick
import QtQuick.Controls
import Pindrel.Design

// The filter field above a list: a magnifying glass, then the text, in a frame a little lower and fainter
// than a text field's. It only edits `text`; the caller filters. Inside glass it draws a static imitation.
FocusScope {
    id: root
    property alias text: input.text
    property string prompt
    /// The field's name for screen readers; empty uses the prompt.
    property string accessibleName
    readonly property bool flattened: Environment.pindrelFlattened
    readonly property alias input: input
    signal accepted()
    signal textEdited()

    implicitWidth: 220
    implicitHeight: Theme.metrics.controlHeight
    height: implicitHeight

    FieldChrome {
        anchors.fill: parent
        border.color: Theme.palette.hairline
    }
    SymbolIcon {
        id: glass
        x: Theme.metrics.space5
        anchors.verticalCenter: parent.verticalCenter
        name: "magnifyingglass"
        size: 11
        color: Theme.palette.textTertiary
    }
    TextField {
        id: input
        x: glass.x + glass.width + Theme.metrics.space4
        width: parent.width - x - Theme.metrics.space5
        height: parent.height
        visible: !root.flattened
        enabled: root.enabled && !root.flattened
        focus: true
        padding: 0
        verticalAlignment: TextInput.AlignVCenter
        placeholderText: root.prompt
        placeholderTextColor: Theme.palette.textTertiary
        font: Theme.type.body
        color: Theme.palette.textPrimary
        selectionColor: Theme.palette.accentSoft
        selectedTextColor: Theme.palette.textPrimary
        selectByMouse: true
        background: null
        onAccepted: root.accepted()
        onTextEdited: root.textEdited()
        Accessible.name: FieldText.accessibleName(root.accessibleName, root.prompt)
    }
    Text {
        x: input.x
        width: input.width
        anchors.verticalCenter: parent.verticalCenter
        visible: root.flattened
        text: FieldText.imitation(root.text, root.prompt, false)
        textFormat: Text.PlainText
        font: Theme.type.body
        color: FieldText.showsPrompt(root.text) ? Theme.palette.textTertiary : Theme.palette.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
