import QtQuick
import Pindrel.Design

// Text shown as plain text (never rich text, whatever it holds) and read out by assistive technology
// under what it says.
Text {
    // Asked while the text is being made, Qt measures it in its first layout. A layout asks only when it is
    // polished, after that first layout, which Qt then does again.
    readonly property real naturalWidth: implicitWidth
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
