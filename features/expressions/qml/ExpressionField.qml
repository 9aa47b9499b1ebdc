import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Expressions

// The multi-line SQL field on a sunken plate whose border tells how the last evaluation went.
FocusScope {
    id: root
    required property ExpressionEditorModel editor
    readonly property alias input: input

    implicitHeight: 72

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: Theme.palette.panelSunken
        border.width: Theme.metrics.hairline
        border.color: root.editor.borderTone === ExpressionEditorModel.Tone.Danger ? Theme.palette.danger.solid
                    : root.editor.borderTone === ExpressionEditorModel.Tone.Ok ? Theme.palette.ok.border
                    : Theme.palette.border
    }
    ScrollView {
        anchors.fill: parent
        anchors.margins: Theme.metrics.hairline
        clip: true
        TextArea {
            id: input
            objectName: "expressionInput"
            focus: true
            text: root.editor.draft
            font: Theme.type.mono
            color: Theme.palette.textPrimary
            selectionColor: Theme.palette.accentSoft
            selectedTextColor: Theme.palette.textPrimary
            padding: Theme.metrics.space4
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            selectByMouse: true
            background: null
            // The binding stays while typing; only a change of the user's own hands is handed back.
            onTextChanged: if (text !== root.editor.draft) root.editor.edit(text)
            Accessible.name: "Column expression"
        }
    }
}
