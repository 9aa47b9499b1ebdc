pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Overview
import Pindrel.Design
import Pindrel.Runs

// The Overview screen: the hero, four destination cards, then, once the engine has answered, the tallies
// and the recent activity, plan health and upcoming schedules panels. Read every 5 s while shown.
ScrollView {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""

    readonly property OverviewModel model: OverviewModel {
        engine: root.engine
        project: root.project
    }

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    Component.onCompleted: model.poll()

    function tintOf(name) {
        switch (name) {
        case "info": return Theme.palette.info.solid;
        case "warn": return Theme.palette.warn.solid;
        case "ok": return Theme.palette.ok.solid;
        default: return Theme.palette.accent.onSurface;
        }
    }

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.metrics.space7

        // The hero.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: hero.implicitHeight + 2 * Theme.metrics.space7
            radius: Theme.metrics.radiusXLarge
            color: Theme.palette.panel
            border.width: 1
            border.color: Theme.palette.hairline

            RowLayout {
                id: hero
                anchors.fill: parent
                anchors.margins: Theme.metrics.space7
                spacing: Theme.metrics.space7

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 280
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.metrics.space5
                    Callout {
                        objectName: "overviewError"
                        visible: root.model.hasError
                        text: root.model.error
                        role: StatusRole.Warn
                        reportable: true
                    }
                    Text {
                        objectName: "headline"
                        Layout.fillWidth: true
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font: Theme.type.title
                        // Our own fixed words in three colours; no engine text here.
                        text: "<font color='" + Theme.palette.textPrimary + "'>" + OverviewWords.headlineSnapshot
                              + "</font><font color='" + Theme.palette.info.solid + "'>" + OverviewWords.headlineCompare
                              + "</font><font color='" + OverviewWords.brandOrange + "'>" + OverviewWords.headlineFollow + "</font>"
                        Accessible.role: Accessible.Heading
                        Accessible.name: OverviewWords.headlineSnapshot + OverviewWords.headlineCompare + OverviewWords.headlineFollow
                    }
                    PlainText {
                        Layout.fillWidth: true
                        Layout.maximumWidth: 460
                        text: OverviewWords.pitch
                        font: Theme.type.body
                        color: Theme.palette.textSecondary
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.metrics.space2
                        spacing: Theme.metrics.space4
                        PrimaryButton {
                            objectName: "newComparison"
                            text: OverviewWords.newComparison
                            systemImage: "plus"
                            role: StatusRole.Accent
                            onClicked: root.host.go("compare")
                        }
                        SecondaryButton {
                            objectName: "createSchedule"
                            text: OverviewWords.createSchedule
                            systemImage: "calendar"
                            role: StatusRole.Neutral
                            onClicked: root.host.go("schedules")
                        }
                    }
                }
                SyncArtwork {
                    objectName: "artwork"
                    Layout.preferredWidth: 420
                    Layout.preferredHeight: 260
                    Layout.minimumWidth: 420
                    stages: OverviewWords.stages
                    period: 5.0
                    reduceMotion: Theme.reduceMotion
                    running: root.visible && root.Window.window !== null && root.Window.window.visible
                }
                Tagline {
                    // In the narrowest window the words need the room more than the tagline does.
                    visible: hero.width >= 280 + 420 + implicitWidth + 2 * hero.spacing
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }

        // Where to go next.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            Repeater {
                model: OverviewWords.destinations
                delegate: DestinationCard {
                    required property var modelData
                    objectName: "destination_" + modelData.key
                    Layout.preferredWidth: 10
                    title: modelData.title
                    detail: modelData.detail
                    symbol: modelData.symbol
                    tint: root.tintOf(modelData.tint)
                    onClicked: root.host.go(modelData.key)
                }
            }
        }

        // The first read is still under way.
        Item {
            visible: !root.model.hasSnapshot && root.model.loading
            Layout.fillWidth: true
            implicitHeight: 200
        }

        RowLayout {
            objectName: "tallies"
            visible: root.model.hasSnapshot
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            Repeater {
                model: root.model.tallies
                delegate: TallyCard {}
            }
        }

        RowLayout {
            objectName: "panels"
            visible: root.model.hasSnapshot
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.metrics.space8
            spacing: Theme.metrics.space5

            Panel {
                objectName: "recentPanel"
                title: OverviewWords.recentTitle
                fillsHeight: true
                Layout.preferredWidth: 10
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space4
                    PlainText {
                        visible: root.model.recent.count === 0
                        text: OverviewWords.recentEmpty
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                    Repeater {
                        model: root.model.recent
                        delegate: RecentRow {}
                    }
                }
            }
            PlanHealthPanel {
                objectName: "healthPanel"
                model: root.model
                Layout.preferredWidth: 10
                Layout.alignment: Qt.AlignTop
            }
            Panel {
                objectName: "upcomingPanel"
                title: OverviewWords.upcomingTitle
                fillsHeight: true
                Layout.preferredWidth: 10
                Layout.alignment: Qt.AlignTop
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space2
                    PlainText {
                        visible: root.model.upcoming.count === 0
                        Layout.fillWidth: true
                        text: OverviewWords.upcomingEmpty
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: root.model.upcoming
                        delegate: UpcomingRow {
                            onClicked: root.host.go("schedules")
                        }
                    }
                }
            }
        }
    }
}
