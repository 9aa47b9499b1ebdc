import QtQuick
import Pindrel.Design

// A database column in a cell: its name above its SQL type, each on one line, shortened at the end.
// The caller gives the width; the cell centres itself in the row.
Item {
    id: root
    property string name
    property string type
    property string accessibleText: TableKit.rowAccessibleName([name, type])

    implicitWidth: Math.max(nameText.implicitWidth, typeText.implicitWidth)
    implicitHeight: lines.implicitHeight
    height: implicitHeight
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    Column {
        id: lines
        width: root.width
        spacing: 0
        Text {
            id: nameText
            width: root.width
            text: root.name
            textFormat: Text.PlainText
            font: Theme.type.body
            color: Theme.palette.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: typeText
            width: root.width
            text: root.type
            textFormat: Text.PlainText
            font: Theme.type.monoSmall
            color: Theme.palette.textTertiary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
