import QtQuick
import Pindrel.Design
import Pindrel.Expressions

// A value that may be SQL NULL: "NULL" in the warn colour (not selectable), "''" for the empty text,
// the text itself otherwise.
TextEdit {
    id: root
    property int style: ExpressionEditorModel.Shown.Text
    readOnly: true
    selectByMouse: style !== ExpressionEditorModel.Shown.Null
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    font: Theme.type.mono
    color: style === ExpressionEditorModel.Shown.Null ? Theme.palette.warn.onSoft
         : style === ExpressionEditorModel.Shown.Empty ? Theme.palette.textTertiary
         : Theme.palette.textPrimary
    selectionColor: Theme.palette.accentSoft
    selectedTextColor: Theme.palette.textPrimary
    activeFocusOnPress: selectByMouse
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
