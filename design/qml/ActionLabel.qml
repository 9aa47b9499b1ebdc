import QtQuick
import Pindrel.Design

// A button's content: the title with an optional icon before or after it. Font and colour come from the
// button that shows it.
Row {
    id: root
    enum IconPlacement { Leading, Trailing }
    property string title
    property string systemImage: ""
    property int placement: ActionLabel.Leading
    property color color: Theme.palette.textPrimary
    property font font: Theme.type.bodyStrong
    spacing: 6

    SymbolIcon {
        visible: root.systemImage !== "" && root.placement === ActionLabel.Leading
        name: root.systemImage
        size: 11
        font.weight: Font.DemiBold
        color: root.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: root.title
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
    SymbolIcon {
        visible: root.systemImage !== "" && root.placement === ActionLabel.Trailing
        name: root.systemImage
        size: 11
        font.weight: Font.DemiBold
        color: root.color
        anchors.verticalCenter: parent.verticalCenter
    }
}
