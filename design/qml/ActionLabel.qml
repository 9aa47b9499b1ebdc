import QtQuick
import Pindrel.Design

// A button's content: the title with an optional icon before or after it. Font and colour come from the
// button that shows it. One icon, placed before or after the title; without a symbol it is empty and takes no
// room.
Item {
    id: root
    enum IconPlacement { Leading, Trailing }
    property string title
    property string systemImage: ""
    property int placement: ActionLabel.Leading
    property color color: Theme.palette.textPrimary
    property font font: Theme.type.bodyStrong
    readonly property real spacing: 6
    readonly property bool iconLeads: placement === ActionLabel.Leading
    // As a row would: a part with nothing to show takes no room and no spacing.
    readonly property real gap: icon.width > 0 && label.width > 0 ? spacing : 0

    // Widths, not natural sizes: asking a text for its natural size would lay it out again.
    implicitWidth: icon.width + gap + label.width
    implicitHeight: Math.max(icon.width > 0 ? icon.height : 0, label.width > 0 ? label.height : 0)

    SymbolIcon {
        id: icon
        x: root.iconLeads ? 0 : label.width + root.gap
        name: root.systemImage
        size: 11
        font.weight: Font.DemiBold
        color: root.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: label
        x: root.iconLeads ? icon.width + root.gap : 0
        text: root.title
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
}
