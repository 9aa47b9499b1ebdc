import QtQuick
import Pindrel.Design

// The product's name as the sidebar shows it.
Text {
    text: "Pindrel"
    font.family: Theme.type.title.family
    font.pixelSize: 22
    font.weight: Font.DemiBold
    font.letterSpacing: -0.3
    color: Theme.palette.textPrimary
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
