pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Comparisons

// The differing rows of one table: the kind tabs, position and bulk buttons, the notes, the grid and the
// page controls.
Panel {
    id: root
    property RowReviewModel review: null
    signal close()
    readonly property real checkWidth: 34
    readonly property real keyWidth: 140
    readonly property real sideWidth: 170
    readonly property var warn: Theme.statusColors(StatusRole.Warn, Theme.palette)
    readonly property var kindColors: [StatusRole.Warn, StatusRole.Info, StatusRole.Danger]

    padded: false
    onVisibleChanged: if (visible && review) review.loadIfNeeded()
    onReviewChanged: if (visible && review) review.loadIfNeeded()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        visible: root.review !== null

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            spacing: Theme.metrics.space4
            Repeater {
                model: root.review ? root.review.tabTitles : []
                delegate: AbstractButton {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool current: root.review && root.review.kind === index
                    readonly property int accessibleRole: Accessible.PageTab
                    readonly property bool accessibleChecked: current
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData
                    Accessible.checked: current
                    Accessible.checkable: true
                    padding: 0
                    onClicked: root.review.show(index)
                    contentItem: Item {
                        implicitWidth: tabRow.implicitWidth + 2 * Theme.metrics.space5
                        implicitHeight: tabRow.implicitHeight + 2 * Theme.metrics.space3
                        Row {
                            id: tabRow
                            anchors.centerIn: parent
                            spacing: Theme.metrics.space3
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 7
                                height: 7
                                radius: 3.5
                                color: Theme.statusColors(root.kindColors[tab.index], Theme.palette).solid
                            }
                            PlainText {
                                text: tab.modelData
                                font: Theme.type.body
                                color: tab.current ? Theme.palette.textPrimary : Theme.palette.textSecondary
                                Accessible.ignored: true
                            }
                        }
                    }
                    background: Rectangle {
                        radius: Theme.metrics.radiusSmall
                        color: tab.current ? Theme.palette.panelSunken : "transparent"
                    }
                }
            }
            Item { Layout.fillWidth: true }
            PlainText {
                visible: text !== ""
                Layout.rightMargin: Theme.metrics.space3
                text: root.review ? root.review.positionText : ""
                font: Theme.type.caption
                color: Theme.palette.textSecondary
            }
            SecondaryButton {
                text: ComparisonsWords.includeAll
                font: Theme.type.caption
                onClicked: root.review.setAll(true)
            }
            SecondaryButton {
                text: ComparisonsWords.excludeAll
                font: Theme.type.caption
                onClicked: root.review.setAll(false)
            }
            IconButton {
                systemImage: "xmark"
                help: ComparisonsWords.closeRows
                onClicked: root.close()
            }
        }

        Callout {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            visible: root.review !== null && root.review.error !== ""
            text: root.review ? root.review.error : ""
            role: StatusRole.Danger
        }
        Callout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space5
            Layout.rightMargin: Theme.metrics.space5
            Layout.bottomMargin: Theme.metrics.space4
            visible: text !== ""
            text: root.review ? root.review.listingNote : ""
            role: StatusRole.Warn
        }

        RowReviewGrid {
            Layout.fillWidth: true
            review: root.review
            checkWidth: root.checkWidth
            keyWidth: root.keyWidth
            sideWidth: root.sideWidth
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space5
            spacing: Theme.metrics.space5
            PlainText {
                visible: text !== ""
                text: root.review ? root.review.rangeText : ""
                font: Theme.type.caption
                color: Theme.palette.textTertiary
            }
            PlainText {
                visible: text !== ""
                text: root.review ? root.review.exclusionText : ""
                font: Theme.type.caption
                color: root.warn.onSoft
            }
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: ComparisonsWords.back
                systemImage: "chevron.left"
                enabled: root.review !== null && root.review.canGoBack
                onClicked: root.review.back()
            }
            SecondaryButton {
                text: ComparisonsWords.next
                systemImage: "chevron.right"
                placement: ActionLabel.Trailing
                enabled: root.review !== null && root.review.canGoOn
                onClicked: root.review.next()
            }
        }
    }
}
