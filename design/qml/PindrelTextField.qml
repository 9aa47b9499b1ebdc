import QtQuick
import QtQuick.Controls
import Pindrel.Design

// The single-line text field of forms, sheets and pickers. Bind `text` to the model and write it back in
// `onTextEdited`. Inside glass (Environment.pindrelFlattened) it draws a static imitation of itself that takes
// no input but still shows the current text or the prompt. A secure field masks what is typed.
FocusScope {
    id: root
    property alias text: input.text
    property string prompt
    property bool monospaced: false
    property bool secure: false
    /// The field's name for screen readers; empty uses the prompt (a FormField gives its label).
    property string accessibleName
    readonly property bool flattened: Environment.pindrelFlattened
    readonly property alias input: input
    signal accepted()
    signal textEdited()

    implicitWidth: 200
    implicitHeight: Theme.metrics.controlHeight + 4
    height: implicitHeight

    TextField {
        id: input
        anchors.fill: parent
        visible: !root.flattened
        enabled: root.enabled && !root.flattened
        focus: true
        leftPadding: Theme.metrics.space5
        rightPadding: Theme.metrics.space5
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        placeholderText: root.prompt
        placeholderTextColor: Theme.palette.textTertiary
        font: root.monospaced ? Theme.type.mono : Theme.type.body
        // The platform field's disabled look: its text dims; the frame stays.
        color: enabled ? Theme.palette.textPrimary : Theme.palette.textTertiary
        selectionColor: Theme.palette.accentSoft
        selectedTextColor: Theme.palette.textPrimary
        selectByMouse: true
        echoMode: root.secure ? TextInput.Password : TextInput.Normal
        passwordCharacter: "\u2022"
        inputMethodHints: root.secure ? (Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText) : Qt.ImhNone
        background: FieldChrome {}
        onAccepted: root.accepted()
        onTextEdited: root.textEdited()
        /// Read by our accessible text inputs where Qt Quick hides a password field's name.
        readonly property string accessibleLabel: FieldText.accessibleName(root.accessibleName, root.prompt)
        Accessible.name: accessibleLabel
        Accessible.passwordEdit: root.secure
    }
    FieldChrome {
        anchors.fill: parent
        visible: root.flattened
        Text {
            x: Theme.metrics.space5
            width: parent.width - 2 * Theme.metrics.space5
            anchors.verticalCenter: parent.verticalCenter
            text: FieldText.imitation(root.text, root.prompt, root.secure)
            textFormat: Text.PlainText
            font: root.monospaced ? Theme.type.mono : Theme.type.body
            color: FieldText.showsPrompt(root.text) || !root.enabled ? Theme.palette.textTertiary : Theme.palette.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
