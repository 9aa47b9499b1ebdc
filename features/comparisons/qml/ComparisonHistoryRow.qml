import QtQuick
import Pindrel.Design
import Pindrel.Comparisons

// One run of the history: name and second line, plan, tables, drift, took, status, and stop or delete.
DataTableRow {
    id: row
    required property var columns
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
    readonly property var widths: TableKit.widths(columns, width, 0, Theme.metrics)

    implicitHeight: Theme.metrics.rowHeight + Theme.metrics.space4
    height: implicitHeight
    isSelected: false
    isStriped: false
    onActivated: row.open(row.runID)

    Item {
        width: row.widths[0]
        height: row.height
        property string accessibleText: row.name
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 1
            TableCellText {
                width: parent.width
                height: 18
                text: row.name
                kind: ColumnKind.Identifier
            }
            PlainText {
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: row.secondLine
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
        }
    }
    TableCellText {
        width: row.widths[1]
        text: row.plan
    }
    TableCellText {
        width: row.widths[2]
        text: row.tables
    }
    Item {
        width: row.widths[3]
        height: row.height
        property string accessibleText: row.drift
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.metrics.space3
            TableCellText {
                width: row.widths[3] - 20
                text: row.drift
                kind: row.driftIdentifier ? ColumnKind.Identifier : ColumnKind.Text
                tint: row.driftTint < 0 ? undefined : Theme.statusColors(row.driftTint, Theme.palette).solid
            }
            // Made only for the runs that warn.
            Loader {
                active: row.driftWarning
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: SymbolIcon {
                    name: "exclamationmark.triangle.fill"
                    size: 11
                    color: Theme.statusColors(StatusRole.Warn, Theme.palette).solid
                }
            }
        }
        HoverHelp { anchors.fill: parent; help: row.driftHelp }
    }
    Item {
        width: row.widths[4]
        height: row.height
        property string accessibleText: row.took
        TableCellText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: row.took
        }
        HoverHelp { anchors.fill: parent; help: row.tookHelp }
    }
    Item {
        width: row.widths[5]
        height: row.height
        property string accessibleText: row.pillTitle
        StatusPill {
            anchors.verticalCenter: parent.verticalCenter
            title: row.pillTitle
            role: row.pillRole
        }
    }
    Item {
        width: row.widths[6]
        height: row.height
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            systemImage: row.canStop ? "stop.circle" : "trash"
            help: ComparisonsWords.rowActionHelp(row.canStop)
            onClicked: row.canStop ? row.stop(row.runID) : row.remove(row.runID)
        }
    }
}
