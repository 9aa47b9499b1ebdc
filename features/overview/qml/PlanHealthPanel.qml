pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Overview
import Pindrel.Design

// The project's plan health: the score ring, the worst plans first, and the breakdown of a score in a
// pop-over anchored at the ring.
Panel {
    id: panel
    required property OverviewModel model
    /// "" for the whole project, else the plan the breakdown shows.
    property string focusPlan: ""
    property bool showingBreakdown: false
    readonly property var shown: { panel.model.hasSnapshot; return panel.model.breakdown(panel.focusPlan); }

    title: OverviewWords.healthTitle
    fillsHeight: true

    function openBreakdown(planID) {
        focusPlan = planID;
        showingBreakdown = true;
    }

    PlainText {
        visible: !panel.model.hasPlans
        Layout.fillWidth: true
        text: OverviewWords.healthEmpty
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
    RowLayout {
        visible: panel.model.hasPlans
        Layout.fillWidth: true
        spacing: Theme.metrics.space6

        AbstractButton {
            id: ringButton
            objectName: "scoreRing"
            implicitWidth: ring.implicitWidth
            implicitHeight: ring.implicitHeight
            hoverEnabled: true
            background: null
            contentItem: ScoreRing {
                id: ring
                score: panel.model.healthScore
                caption: panel.model.healthTitle
                role: panel.model.healthRole
                size: 118
            }
            Accessible.role: Accessible.Button
            Accessible.name: panel.model.healthName
            Accessible.description: OverviewWords.ringHelp
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: OverviewWords.ringHelp
            onClicked: panel.openBreakdown("")

            Popup {
                id: popover
                objectName: "breakdown"
                visible: panel.showingBreakdown
                x: (ringButton.width - width) / 2
                y: -height - Theme.metrics.space3
                width: 360
                padding: Theme.metrics.space6
                modal: true
                dim: false
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                onClosed: panel.showingBreakdown = false
                background: Surface {
                    level: SurfaceLevel.Raised
                    radius: Theme.metrics.radiusLarge
                }
                contentItem: PlanHealthBreakdown {
                    model: panel.model
                    shown: panel.shown
                    focusPlan: panel.focusPlan
                    onChose: planID => panel.focusPlan = planID
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space1
            // At most the model's five worst plans (OverviewModel.kListed): all of them are built.
            Repeater {
                model: panel.model.worstPlans
                delegate: GlowRow {
                    id: planRow
                    required property string planID
                    required property string name
                    required property string score
                    required property int role
                    required property string help
                    Layout.fillWidth: true
                    help: planRow.help
                    Accessible.name: name + ", " + score
                    Accessible.description: help
                    onClicked: panel.openBreakdown(planID)
                    RowLayout {
                        width: parent.width
                        spacing: Theme.metrics.space4
                        StatusDot { role: planRow.role; size: 8 }
                        PlainText {
                            Layout.fillWidth: true
                            text: planRow.name
                            font: Theme.type.caption
                            color: planRow.lit ? Theme.palette.accent.onSurface : Theme.palette.textSecondary
                            elide: Text.ElideMiddle
                        }
                        PlainText {
                            Layout.leftMargin: Theme.metrics.space4
                            text: planRow.score
                            font: Theme.type.numeric
                            color: Theme.palette.textPrimary
                        }
                    }
                }
            }
            PlainText {
                visible: panel.model.morePlans !== ""
                text: panel.model.morePlans
                font: Theme.type.micro
                color: Theme.palette.textTertiary
            }
            PlainText {
                Layout.topMargin: Theme.metrics.space2
                text: OverviewWords.breakdownHint
                font: Theme.type.micro
                color: Theme.palette.textTertiary
            }
        }
    }
}
