import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Comparisons

// The page of differing rows: a lazy list that scrolls both ways under a pinned two-row header; update
// rows show both sides with the values that differ marked.
ListView {
    id: root
    property RowReviewModel review: null
    property real checkWidth: 34
    property real keyWidth: 140
    property real sideWidth: 170
    readonly property bool both: review !== null && review.showsSource && review.showsTarget
    readonly property real valueWidth: both ? 2 * sideWidth : sideWidth
    readonly property int keyCount: review ? review.keyColumns.length : 0
    readonly property real rowWidth: 2 * Theme.metrics.space5 + checkWidth + keyCount * keyWidth
                                     + (review ? review.valueHeaders.length : 0) * valueWidth
    readonly property var warn: Theme.statusColors(StatusRole.Warn, Theme.palette)

    implicitHeight: Math.max(180, Math.min(340, headerItem ? headerItem.height + Math.max(count, 1) * 28 : 180))
    clip: true
    contentWidth: Math.max(width, rowWidth)
    flickableDirection: Flickable.AutoFlickIfNeeded
    boundsBehavior: Flickable.StopAtBounds
    headerPositioning: ListView.OverlayHeader
    model: review ? review.rows : null
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
    ScrollBar.horizontal: ScrollBar { policy: root.rowWidth > root.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
    Accessible.role: Accessible.Table
    Accessible.name: review ? "Rows of " + review.table : ""

    // A new kind or page starts again at the top left, once its rows are there.
    property bool positioned: false
    onCountChanged: if (count > 0 && !positioned) { positioned = true; contentX = 0; positionViewAtBeginning() }
    Connections {
        target: root.review
        property string identity: ""
        function onChanged() {
            if (root.review && root.review.gridIdentity !== identity) {
                identity = root.review.gridIdentity
                root.positioned = false
                root.contentX = 0
                root.positionViewAtBeginning()
            }
        }
    }

    header: Rectangle {
        z: 2
        width: Math.max(root.width, root.rowWidth)
        height: headerColumn.implicitHeight
        color: Theme.palette.panelSunken
        Column {
            id: headerColumn
            x: Theme.metrics.space5
            Row {
                topPadding: Theme.metrics.space3
                Item { width: root.checkWidth; height: 1 }
                PlainText {
                    width: root.keyCount * root.keyWidth
                    visible: root.keyCount > 0
                    text: "KEY"
                    font: Theme.type.caption
                    color: Theme.palette.accent.onSurface
                }
                Repeater {
                    model: root.review ? root.review.valueHeaders : []
                    delegate: PlainText {
                        required property string modelData
                        width: root.valueWidth
                        elide: Text.ElideRight
                        text: modelData
                        font: Theme.type.caption
                        color: Theme.palette.textSecondary
                    }
                }
            }
            Row {
                bottomPadding: Theme.metrics.space3
                Item { width: root.checkWidth; height: 1 }
                Repeater {
                    model: root.review ? root.review.keyColumns : []
                    delegate: PlainText {
                        required property string modelData
                        width: root.keyWidth
                        elide: Text.ElideRight
                        text: modelData
                        font: Theme.type.caption
                        color: Theme.palette.textTertiary
                    }
                }
                Repeater {
                    model: root.review ? root.review.valueHeaders.length : 0
                    delegate: Row {
                        PlainText {
                            visible: root.review.showsSource
                            width: root.sideWidth
                            text: "source"
                            font: Theme.type.caption
                            color: Theme.palette.textTertiary
                        }
                        PlainText {
                            visible: root.review.showsTarget
                            width: root.sideWidth
                            text: "target"
                            font: Theme.type.caption
                            color: root.both ? root.warn.onSoft : Theme.palette.textTertiary
                        }
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.metrics.hairline
            color: Theme.palette.hairline
        }
    }

    footer: PlainText {
        padding: root.count === 0 ? Theme.metrics.space7 : 0
        text: root.count === 0 && root.review ? root.review.emptyText : ""
        font: Theme.type.body
        color: Theme.palette.textSecondary
    }

    delegate: Item {
        id: line
        required property int index
        required property bool included
        required property var keys
        required property var values
        width: Math.max(root.width, root.rowWidth)
        height: cells.implicitHeight + 2 * Theme.metrics.space3
        opacity: included ? 1 : 0.4

        Row {
            id: cells
            x: Theme.metrics.space5
            anchors.verticalCenter: parent.verticalCenter
            AbstractButton {
                id: box
                width: root.checkWidth
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.CheckBox
                Accessible.name: line.included ? "This row will be written to the target." : "This row will be left exactly as it is."
                Accessible.checkable: true
                Accessible.checked: line.included
                onClicked: root.review.setRow(line.index, !line.included)
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                contentItem: SymbolIcon {
                    name: line.included ? "checkmark.square.fill" : "square"
                    size: 12
                    color: line.included ? Theme.palette.accent.base : Theme.palette.textTertiary
                }
                background: null
            }
            Repeater {
                model: line.keys
                delegate: ReviewCell {
                    required property string modelData
                    width: root.keyWidth
                    text: modelData
                }
            }
            Repeater {
                model: line.values
                delegate: Row {
                    id: group
                    required property var modelData
                    ReviewCell {
                        visible: root.review.showsSource
                        width: root.sideWidth
                        text: group.modelData.source
                        differs: group.modelData.differs
                    }
                    ReviewCell {
                        visible: root.review.showsTarget
                        width: root.sideWidth
                        text: group.modelData.target
                        differs: group.modelData.differs
                        isTarget: true
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.metrics.hairline
            color: Theme.palette.hairline
        }
    }
}
