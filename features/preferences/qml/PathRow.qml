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
    Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.space4; implicitHeight: 1 }
    TextMetrics {
        id: shortened
        font: Theme.type.monoSmall
        text: root.path
        elide: Qt.ElideMiddle
        elideWidth: Math.max(0, root.width - caption.implicitWidth - 2 * Theme.metrics.space4 - 2)
    }
    TextEdit {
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
