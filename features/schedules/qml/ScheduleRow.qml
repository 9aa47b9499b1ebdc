pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Schedules

// One schedule of the table: name and plan, mode, cadence, next run, last result and the row actions,
// then its details line when it has one. A click outside the buttons edits the schedule. The table makes it
// on demand, so it reaches the table by a typed property.
Column {
    id: root
    /// The table the row is in: its columns, and where the row's actions go.
    required property ScheduleTable table
    /// The row's values, by the names of the table model's roles; gone as the table drops its rows.
    required property var values
    readonly property var columnWidths: root.table.columnWidths
    readonly property bool sweeping: root.table.model.sweeping
    readonly property string scheduleID: root.values?.scheduleID ?? ""
    readonly property string planID: root.values?.planID ?? ""
    readonly property string name: root.values?.name ?? ""
    readonly property string planName: root.values?.planName ?? ""
    readonly property bool autoApply: root.values?.autoApply ?? false
    readonly property string modeHelp: root.values?.modeHelp ?? ""
    readonly property string cadence: root.values?.cadence ?? ""
    readonly property string timezone: root.values?.timezone ?? ""
    readonly property bool enabled: root.values?.enabled ?? false
    readonly property string nextRun: root.values?.nextRun ?? ""
    readonly property string nextRunHelp: root.values?.nextRunHelp ?? ""
    readonly property int lastKind: root.values?.lastKind ?? 0
    readonly property string lastTitle: root.values?.lastTitle ?? ""
    readonly property string lastHelp: root.values?.lastHelp ?? ""
    readonly property int lastRole: root.values?.lastRole ?? 0
    readonly property string lastSymbol: root.values?.lastSymbol ?? ""
    readonly property bool starting: root.values?.starting ?? false
    readonly property string runNowHelp: root.values?.runNowHelp ?? ""
    readonly property string skippedDetail: root.values?.skippedDetail ?? ""
    readonly property var links: root.values?.links ?? []
    readonly property bool hasDetails: root.values?.hasDetails ?? false

    DataTableRow {
        id: row
        width: root.width
        height: 48
        implicitHeight: 48
        onActivated: root.table.edit(root.scheduleID)

        Column {
            width: root.columnWidths[0]
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            property string accessibleText: root.name + ", " + root.planName
            TableCellText {
                width: parent.width
                height: implicitHeight
                text: root.name
                kind: ColumnKind.Text
                emphasis: CellEmphasis.Primary
            }
            TableCellText {
                width: parent.width
                height: implicitHeight
                text: root.planName
                kind: ColumnKind.Identifier
                emphasis: CellEmphasis.Secondary
            }
        }
        Item {
            width: root.columnWidths[1]
            height: row.height
            property string accessibleText: mode.title
            StatusPill {
                id: mode
                anchors.verticalCenter: parent.verticalCenter
                title: root.autoApply ? SchedulesWords.autoApply : SchedulesWords.compareOnly
                role: root.autoApply ? StatusRole.Warn : StatusRole.Neutral
                systemImage: root.autoApply ? "exclamationmark.shield" : ""
                showsDot: root.autoApply
                Accessible.description: root.modeHelp
                HoverHandler { id: modeHover }
                ToolTip.visible: modeHover.hovered && root.modeHelp !== ""
                ToolTip.delay: 600
                ToolTip.text: root.modeHelp
            }
        }
        Column {
            width: root.columnWidths[2]
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            property string accessibleText: root.cadence + (root.timezone !== "" ? ", " + root.timezone : "")
            TableCellText {
                width: parent.width
                height: implicitHeight
                text: root.cadence
                kind: ColumnKind.Text
                emphasis: CellEmphasis.Primary
            }
            TableCellText {
                width: parent.width
                height: implicitHeight
                visible: root.timezone !== ""
                text: root.timezone
                kind: ColumnKind.Identifier
                emphasis: CellEmphasis.Secondary
            }
        }
        TableCellText {
            width: root.columnWidths[3]
            height: row.height
            text: root.nextRun
            kind: root.enabled ? ColumnKind.Text : ColumnKind.Identifier
            emphasis: root.enabled ? CellEmphasis.Primary : CellEmphasis.Secondary
            HoverHandler { id: nextHover }
            ToolTip.visible: nextHover.hovered && root.nextRunHelp !== ""
            ToolTip.delay: 600
            ToolTip.text: root.nextRunHelp
        }
        Item {
            width: root.columnWidths[4]
            height: row.height
            property string accessibleText: root.lastTitle
            HoverHandler { id: lastHover }
            ToolTip.visible: lastHover.hovered && root.lastHelp !== ""
            ToolTip.delay: 600
            ToolTip.text: root.lastHelp
            StatusPill {
                visible: root.lastKind !== 1
                anchors.verticalCenter: parent.verticalCenter
                title: root.lastTitle
                role: root.lastRole
                systemImage: root.lastSymbol
                Accessible.description: root.lastHelp
            }
            TableCellText {
                visible: root.lastKind === 1
                width: parent.width
                height: parent.height
                text: root.lastTitle
                kind: ColumnKind.Identifier
                emphasis: CellEmphasis.Secondary
            }
        }
        Row {
            width: root.columnWidths[5]
            height: row.height
            spacing: 2
            SecondaryButton {
                anchors.verticalCenter: parent.verticalCenter
                text: root.starting ? SchedulesWords.starting : SchedulesWords.runNow
                role: StatusRole.Neutral
                enabled: !root.sweeping && !root.starting
                Accessible.name: text
                Accessible.description: root.runNowHelp
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: root.runNowHelp
                onClicked: root.table.model.runNow(root.scheduleID)
            }
            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                systemImage: "pencil"
                help: SchedulesWords.editHelp
                onClicked: root.table.edit(root.scheduleID)
            }
            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                systemImage: root.enabled ? "pause" : "play"
                help: root.enabled ? SchedulesWords.pauseHelp : SchedulesWords.resumeHelp
                onClicked: root.table.model.toggle(root.scheduleID)
            }
            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                systemImage: "trash"
                help: SchedulesWords.deleteHelp
                onClicked: root.table.remove(root.scheduleID)
            }
        }
    }

    ColumnLayout {
        visible: root.hasDetails
        x: Theme.metrics.space5
        width: root.width - 2 * Theme.metrics.space5
        spacing: Theme.metrics.space3
        PlainText {
            Layout.fillWidth: true
            visible: root.skippedDetail !== ""
            text: root.skippedDetail
            font: Theme.type.caption
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        Repeater {
            model: root.links
            delegate: AbstractButton {
                id: link
                required property var modelData
                text: modelData.title
                readonly property int accessibleRole: Accessible.Link
                Accessible.role: Accessible.Link
                Accessible.name: text
                hoverEnabled: true
                contentItem: PlainText {
                    text: link.text
                    font.family: Theme.type.caption.family
                    font.pixelSize: Theme.type.caption.pixelSize
                    font.underline: link.hovered
                    color: Theme.palette.accent.onSurface
                    Accessible.ignored: true
                }
                onClicked: root.table.openRun(modelData.kind, modelData.runID, root.planID)
            }
        }
        Item { implicitHeight: Theme.metrics.space4 - Theme.metrics.space3; Layout.fillWidth: true }
    }
}
