pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Schedules

// One schedule of the table: name and plan, mode, cadence, next run, last result and the row actions,
// then its details line when it has one. A click outside the buttons edits the schedule.
Column {
    id: root
    required property var columnWidths
    required property bool sweeping
    required property string scheduleID
    required property string planID
    required property string name
    required property string planName
    required property bool autoApply
    required property string modeHelp
    required property string cadence
    required property string timezone
    required property bool enabled
    required property string nextRun
    required property string nextRunHelp
    required property int lastKind
    required property string lastTitle
    required property string lastHelp
    required property int lastRole
    required property string lastSymbol
    required property bool starting
    required property string runNowHelp
    required property string skippedDetail
    required property var links
    required property bool hasDetails
    signal runNow(string id)
    signal edit(string id)
    signal toggle(string id)
    signal remove(string id)
    signal openRun(string kind, string runID, string planID)

    DataTableRow {
        id: row
        width: root.width
        height: 48
        implicitHeight: 48
        onActivated: root.edit(root.scheduleID)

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
                onClicked: root.runNow(root.scheduleID)
            }
            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                systemImage: "pencil"
                help: SchedulesWords.editHelp
                onClicked: root.edit(root.scheduleID)
            }
            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                systemImage: root.enabled ? "pause" : "play"
                help: root.enabled ? SchedulesWords.pauseHelp : SchedulesWords.resumeHelp
                onClicked: root.toggle(root.scheduleID)
            }
            IconButton {
                anchors.verticalCenter: parent.verticalCenter
                systemImage: "trash"
                help: SchedulesWords.deleteHelp
                onClicked: root.remove(root.scheduleID)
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
                onClicked: root.openRun(modelData.kind, modelData.runID, root.planID)
            }
        }
        Item { implicitHeight: Theme.metrics.space4 - Theme.metrics.space3; Layout.fillWidth: true }
    }
}
