pragma ComponentBehavior: Bound
import QtQuick
import Pindrel.Design

// The step indicator heading a multi-step sheet: every step's marker, title and description in one row,
// joined by connectors that share the width the step groups leave. When the groups need more than there
// is, the connectors shrink to nothing and the texts narrow and wrap. It only draws the steps it is given.
Item {
    id: root
    /// WizardStep values, first step leftmost.
    property var steps: []

    readonly property real inset: Theme.metrics.space5
    readonly property real markerWidth: 27
    readonly property real minimumTextWidth: 48
    readonly property int connectorCount: Math.max(0, steps.length - 1)
    readonly property real available: Math.max(0, width - 2 * Theme.metrics.space7)
    // Natural width of every step's texts together; read from the delegates so it follows the fonts.
    readonly property real naturalTexts: {
        let sum = 0
        for (let i = 0; i < groups.count; ++i) {
            const g = groups.itemAt(i)
            if (g)
                sum += g.naturalText
        }
        return sum
    }
    readonly property real groupsNatural: steps.length * (markerWidth + inset) + naturalTexts
    readonly property real spare: available - groupsNatural - connectorCount * 2 * inset
    readonly property real connectorWidth: connectorCount > 0 ? Math.max(0, spare / connectorCount) : 0
    // Below 1 when the texts must narrow to fit.
    readonly property real textScale: spare >= 0 || naturalTexts <= 0
                                      ? 1 : Math.max(0, (naturalTexts + spare) / naturalTexts)

    implicitWidth: groupsNatural + connectorCount * 2 * inset + 2 * Theme.metrics.space7
    implicitHeight: (steps.length > 0 ? row.height : 0) + 2 * Theme.metrics.space6

    Surface {
        anchors.fill: parent
        level: SurfaceLevel.Panel
    }
    Row {
        id: row
        x: Theme.metrics.space7
        y: Theme.metrics.space6
        spacing: 0

        Repeater {
            id: groups
            model: root.steps.length
            delegate: Row {
                id: cell
                required property int index
                readonly property var step: root.steps[index]
                readonly property bool last: index === root.steps.length - 1
                readonly property real naturalText: Math.max(title.implicitWidth, subtitle.implicitWidth)
                spacing: 0

                WizardMarker {
                    step: cell.step
                    number: cell.index + 1
                }
                Item {
                    width: root.inset
                    height: 1
                }
                Column {
                    width: Math.max(root.minimumTextWidth, Math.ceil(cell.naturalText * root.textScale))
                    spacing: 1
                    Text {
                        id: title
                        width: parent.width
                        text: cell.step.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.type.bodyStrong
                        color: cell.step.upcoming ? Theme.palette.textSecondary : Theme.palette.textPrimary
                    }
                    Text {
                        id: subtitle
                        width: parent.width
                        text: cell.step.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                }
                Item {
                    visible: !cell.last
                    width: root.connectorWidth + 2 * root.inset
                    height: 27
                    Rectangle {
                        x: root.inset
                        y: 13
                        width: root.connectorWidth
                        height: 1.5
                        radius: 0.75
                        color: cell.step.leadsAccentConnector ? Theme.opacity(Theme.palette.accent.base, 0.7)
                                                              : Theme.palette.hairline
                    }
                }
            }
        }
    }
}
