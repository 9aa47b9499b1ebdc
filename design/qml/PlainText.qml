import QtQuick
import Pindrel.Design

// Text shown as plain text (never rich text, whatever it holds) and read out by assistive technology
// under what it says.
Text {
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
