pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

// Tells the user of a saved plan that the live schemas moved on: how many differences the engine can fold
// in and how many need a decision, the list of them on request, and "Update Plan" to fold in what it can.
// Shows the report it is given and calls `apply`; it has no engine access of its own.
Item {
    id: root
    /// The banner value of a drift report (DriftText): blocking, title, detail, total, canApply, rows.
    required property var report
    property bool busy: false
    /// Whether the list of differences is open; a banner shown anew starts closed.
    property bool expanded: false
    signal apply()

    readonly property int role: report.blocking ? StatusRole.Danger : StatusRole.Warn
    readonly property var colors: Theme.statusColors(role, Theme.palette)

    implicitHeight: column.implicitHeight + 2 * Theme.metrics.space5
    implicitWidth: column.implicitWidth + 2 * Theme.metrics.space5
    Layout.fillWidth: true
    Accessible.role: Accessible.Grouping
    Accessible.name: report.title

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: root.colors.soft
        border.color: root.colors.border
        border.width: Theme.metrics.hairline
    }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space4

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: root.report.blocking ? "exclamationmark.octagon.fill" : "arrow.triangle.branch"
                size: 15
                color: root.colors.solid
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 2
                PlainText {
                    Layout.fillWidth: true
                    text: root.report.title
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textPrimary
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                PlainText {
                    Layout.fillWidth: true
                    text: root.report.detail
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            SecondaryButton {
                Layout.alignment: Qt.AlignTop
                text: DriftWords.toggleTitle(root.expanded, root.report.total)
                role: StatusRole.Neutral
                onClicked: root.expanded = !root.expanded
            }
            PrimaryButton {
                id: update
                Layout.alignment: Qt.AlignTop
                visible: root.report.canApply
                role: StatusRole.Accent
                text: root.busy ? MappingWords.updating : MappingWords.updatePlan
                enabled: !root.busy
                contentItem: BusyActionLabel {
                    busy: root.busy
                    title: MappingWords.updatePlan
                    busyTitle: MappingWords.updating
                    systemImage: "arrow.down.circle"
                    placement: ActionLabel.Trailing
                    color: Theme.palette.accent.onFill
                }
                onClicked: root.apply()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.expanded
            spacing: 0
            // A report lists every difference the engine found: a screenful shows at once and the rest
            // scroll, and only the rows in view are built.
            ListView {
                id: drifts
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
                interactive: contentHeight > height
                clip: true
                reuseItems: true
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                model: root.expanded ? root.report.rows : []
                ScrollBar.vertical: ScrollBar { visible: drifts.interactive }
                delegate: Item {
                    id: entry
                    required property var modelData
                    width: drifts.width
                    implicitHeight: line.implicitHeight + 2 * Theme.metrics.space2
                    DriftRow {
                        id: line
                        y: Theme.metrics.space2
                        width: parent.width
                        drift: entry.modelData
                    }
                }
            }
        }
    }
}
