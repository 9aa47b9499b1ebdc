import QtQuick
import QtQuick.Controls

// A tool tip a view makes for itself, drawn as the style's own. Its text is shown as written, never read as
// markup: tips carry engine and database text. The tip behind every `ToolTip.text` is made plain as well
// (PlainToolTips.h).
ToolTip {
    id: control
    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        color: control.palette.toolTipText
    }
}
