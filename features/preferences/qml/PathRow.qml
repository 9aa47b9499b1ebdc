import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// A label and a path on one line: the path cut in the middle when too long, selectable, whole in its tool tip.
RowLayout {
    id: root
    property string label
    property string path
    property string help: ""
    spacing: Theme.metrics.space4

    PlainText {
        id: caption
        text: root.label
        font: Theme.type.caption
        color: Theme.palette.textTertiary
    }
    TextMetrics {
        id: shortened
        font: Theme.type.monoSmall
        text: root.path
        elide: Qt.ElideMiddle
        elideWidth: Math.max(0, value.width - 2)
    }
    TextEdit {
        id: value
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: 1
        horizontalAlignment: TextEdit.AlignRight
        text: shortened.elidedText
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.NoWrap
        font: Theme.type.monoSmall
        color: Theme.palette.textSecondary
        selectionColor: Theme.palette.accent.base
        selectedTextColor: Theme.palette.accent.onFill
        Accessible.role: Accessible.StaticText
        Accessible.name: root.label + ": " + root.path
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered
        ToolTip.delay: 600
        ToolTip.text: root.help !== "" ? root.help : root.path
    }
}
