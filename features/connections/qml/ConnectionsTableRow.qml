import QtQuick
import Pindrel.Design
import Pindrel.Connections

// One saved connection in the table: its name (and an engine mismatch under it), role, engine, address,
// health, and edit, check and delete. The cells sit where the table's columns fall and take their fonts
// and colours from it, so a row makes one item per text and works out nothing that every row shares.
RowChrome {
    id: row
    required property string connectionID
    required property string name
    required property string mismatch
    required property string serverRole
    required property string engine
    required property string address
    required property string healthTitle
    required property int healthRole
    required property string healthSymbol
    required property string healthDetail
    required property string healthHelp
    required property bool healthRemark
    required property bool busy
    /// Where the cells fall and how they look: the same for every row of the table.
    required property ConnectionsRowLook look
    signal edit()
    signal check()
    signal remove()

    height: look.rowHeight
    implicitHeight: look.rowHeight

    Accessible.role: Accessible.Row
    Accessible.name: TableKit.accessibilityActive
                     ? TableKit.rowAccessibleName([row.name, row.serverRole, row.engine, row.address,
                                                   health.accessibleText])
                     : ""
    Accessible.selected: false
    Accessible.selectable: true

    Column {
        x: row.look.cellX[0]
        anchors.verticalCenter: parent.verticalCenter
        width: row.look.widths[0]
        Text {
            width: parent.width
            height: 18
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font: row.look.textFont
            color: row.look.primaryColor
            text: TableKit.elideMiddle(row.name, font, width)
        }
        PlainText {
            visible: row.mismatch !== ""
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            text: row.mismatch
            font: row.look.mismatchFont
            color: row.look.mismatchColor
        }
    }
    Text {
        x: row.look.cellX[1]
        width: row.look.widths[1]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.textFont
        color: row.look.secondaryColor
        text: TableKit.elideMiddle(row.serverRole, font, width)
    }
    Text {
        x: row.look.cellX[2]
        width: row.look.widths[2]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.textFont
        color: row.look.secondaryColor
        text: TableKit.elideMiddle(row.engine, font, width)
    }
    Text {
        x: row.look.cellX[3]
        width: row.look.widths[3]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.look.identifierFont
        color: row.look.secondaryColor
        text: TableKit.elideMiddle(row.address, font, width)
    }
    HealthCell {
        id: health
        x: row.look.cellX[4]
        width: row.look.widths[4]
        height: row.height
        title: row.healthTitle
        role: row.healthRole
        symbol: row.healthSymbol
        detail: row.healthDetail
        help: row.healthHelp
        remark: row.healthRemark
        busy: row.busy
    }
    Row {
        x: row.look.cellX[5]
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        IconButton {
            systemImage: "pencil"
            help: ConnectionsText.editHelp
            onClicked: row.edit()
        }
        IconButton {
            systemImage: "arrow.clockwise"
            help: ConnectionsText.checkHelp
            onClicked: row.check()
        }
        IconButton {
            systemImage: "trash"
            help: ConnectionsText.deleteHelp
            onClicked: row.remove()
        }
    }
}
