import QtQuick
import Pindrel.Design
import Pindrel.Comparisons

// One run of the history: name and second line, plan, tables, drift, took, status, and stop or delete. The
// cells sit where the table's layout puts them, in its fonts and colours, each one item at most, so that a
// row makes and evaluates little more than what it draws.
RowChrome {
    id: row
    required property HistoryLayout layout
    required property string runID
    required property string name
    required property string secondLine
    required property string plan
    required property string tables
    required property string drift
    required property bool driftIdentifier
    required property int driftTint
    required property bool driftWarning
    required property string driftHelp
    required property string took
    required property string tookHelp
    required property string pillTitle
    required property int pillRole
    required property bool canStop
    signal open(string runID)
    signal stop(string runID)
    signal remove(string runID)
    /// What a screen reader says for the row: the texts of its cells, composed only while one listens.
    readonly property string accessibleName: TableKit.accessibilityActive
        ? TableKit.rowAccessibleName([name, plan, tables, drift, took, pillTitle]) : ""

    implicitHeight: Theme.metrics.rowHeight + Theme.metrics.space4
    height: implicitHeight
    onActivated: row.open(row.runID)
    Accessible.role: Accessible.Row
    Accessible.name: accessibleName
    Accessible.selected: isSelected
    Accessible.selectable: true

    Column {
        x: row.layout.lefts[0]
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            width: row.layout.widths[0]
            height: 18
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font: row.layout.nameFont
            color: row.layout.textColor
            text: TableKit.elideMiddle(row.name, font, width)
        }
        PlainText {
            width: row.layout.widths[0]
            elide: Text.ElideRight
            maximumLineCount: 1
            text: row.secondLine
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
    }
    Text {
        x: row.layout.lefts[1]
        width: row.layout.widths[1]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.layout.textFont
        color: row.layout.textColor
        text: TableKit.elideMiddle(row.plan, font, width)
    }
    Text {
        x: row.layout.lefts[2]
        width: row.layout.widths[2]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.layout.textFont
        color: row.layout.textColor
        text: TableKit.elideMiddle(row.tables, font, width)
    }
    Text {
        id: driftText
        x: row.layout.lefts[3]
        width: row.layout.widths[3] - 20
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.driftIdentifier ? row.layout.nameFont : row.layout.textFont
        color: row.driftTint < 0 ? row.layout.textColor : Theme.statusColors(row.driftTint, Theme.palette).solid
        text: TableKit.elideMiddle(row.drift, font, width)
    }
    // Made only for the runs that warn.
    Loader {
        x: driftText.x + driftText.width + Theme.metrics.space3
        anchors.verticalCenter: parent.verticalCenter
        active: row.driftWarning
        visible: active
        sourceComponent: SymbolIcon {
            name: "exclamationmark.triangle.fill"
            size: 11
            color: Theme.statusColors(StatusRole.Warn, Theme.palette).solid
        }
    }
    HoverHelp {
        x: row.layout.lefts[3]
        width: row.layout.widths[3]
        height: row.height
        help: row.driftHelp
    }
    Text {
        x: row.layout.lefts[4]
        width: row.layout.widths[4]
        height: row.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: row.layout.textFont
        color: row.layout.textColor
        text: TableKit.elideMiddle(row.took, font, width)
    }
    HoverHelp {
        x: row.layout.lefts[4]
        width: row.layout.widths[4]
        height: row.height
        help: row.tookHelp
    }
    StatusPill {
        x: row.layout.lefts[5]
        anchors.verticalCenter: parent.verticalCenter
        title: row.pillTitle
        role: row.pillRole
    }
    IconButton {
        x: row.layout.lefts[6] + row.layout.widths[6] - width
        anchors.verticalCenter: parent.verticalCenter
        systemImage: row.canStop ? "stop.circle" : "trash"
        help: ComparisonsWords.rowActionHelp(row.canStop)
        onClicked: row.canStop ? row.stop(row.runID) : row.remove(row.runID)
    }
}
