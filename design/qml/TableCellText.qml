import QtQuick
import Pindrel.Design

// The text of one cell on one line, in its column kind's font and its emphasis colour (or the tint when one
// is given). Text that does not fit is shortened in the middle so that its beginning and end stay visible.
// The caller gives the width; the cell fills the height of the row it sits in and centres its text.
Item {
    id: root
    property string text
    property int kind: ColumnKind.Text
    property int emphasis: CellEmphasis.Primary
    /// A colour, or undefined for the emphasis colour.
    property var tint: undefined
    property alias horizontalAlignment: label.horizontalAlignment
    /// The text a row reads out for this cell.
    property string accessibleText: text
    /// False leaves the cell blank (a control cell draws its control instead).
    property bool shows: true
    readonly property alias shownText: label.text
    readonly property alias font: label.font
    readonly property alias color: label.color
    /// The width of the text as shown, for what sits just after it.
    readonly property alias contentWidth: label.contentWidth

    height: parent ? parent.height : implicitHeight
    implicitHeight: label.implicitHeight

    Text {
        id: label
        width: root.width
        height: root.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: TableKit.cellFont(root.kind, Theme.type)
        color: TableKit.cellColor(root.emphasis, root.tint, Theme.palette)
        visible: root.shows
        text: root.shows ? TableKit.elideMiddle(root.text, font, root.width) : ""
    }
}
