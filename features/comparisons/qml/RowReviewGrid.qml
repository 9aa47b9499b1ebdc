pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Comparisons

// The page of differing rows: a table that builds only the cells in view and scrolls both ways under a
// pinned two-row header that follows it sideways; update rows show both sides with the values that differ
// marked.
Item {
    id: root
    property RowReviewModel review: null
    property real checkWidth: 34
    property real keyWidth: 140
    property real sideWidth: 170
    readonly property ReviewRows rows: review ? review.rows : null
    readonly property real inset: Theme.metrics.space5

    implicitHeight: Math.max(180, Math.min(340, header.height + Math.max(table.rows, 1) * 28))
    clip: true

    // The widths, fonts and colours every cell draws with, worked out once for the whole grid.
    ReviewGridLook {
        id: gridLook
        review: root.review
        checkWidth: root.checkWidth
        keyWidth: root.keyWidth
        sideWidth: root.sideWidth
        viewLeft: table.contentX
        viewWidth: table.width
    }

    function naturalWidth(column) {
        const cell = rows ? rows.cellOf(column) : ""
        return cell === "mark" ? inset + checkWidth : cell === "key" ? keyWidth : cell === "" ? 0 : sideWidth
    }
    // The last column takes the right inset and whatever the view leaves, so the rules run its full width.
    function columnWidth(column) {
        const last = table.columns - 1
        if (column !== last)
            return naturalWidth(column)
        let others = 0
        for (let c = 0; c < last; ++c)
            others += naturalWidth(c)
        return Math.max(naturalWidth(column) + inset, table.width - others)
    }

    // One tooltip for the whole grid, over the cell the pointer rests on; values are shown as written. It is
    // made the first time it has something to say.
    Loader {
        id: tip
        active: false
        source: "ReviewGridTip.qml"
    }
    function hint(cell) {
        const text = cell ? cell.help : ""
        if (text === "") {
            closeHint()
            return
        }
        tip.active = true
        const shown = tip.item as ReviewGridTip
        if (!shown)
            return
        shown.parent = cell
        shown.text = text
        shown.open()
    }
    function closeHint() {
        const shown = tip.item as ReviewGridTip
        if (shown)
            shown.close()
    }

    // A new kind or page starts again at the top left, once its rows are there.
    property bool positioned: false
    function toTopLeft() {
        table.contentX = table.originX
        table.contentY = table.originY
    }
    Connections {
        target: table
        function onRowsChanged() {
            if (table.rows > 0 && !root.positioned) {
                root.positioned = true
                root.toTopLeft()
            }
        }
    }
    Connections {
        target: root.review
        property string identity: ""
        function onPlaceChanged() {
            if (root.review && root.review.gridIdentity !== identity) {
                identity = root.review.gridIdentity
                root.positioned = false
                root.toTopLeft()
            }
        }
    }

    Rectangle {
        id: header
        width: parent.width
        height: headerTable.rows > 0 ? headerTable.contentHeight : 0
        color: Theme.palette.panelSunken
        TableView {
            id: headerTable
            anchors.fill: parent
            // Scrolls sideways with the rows, and a sideways drag on it scrolls them too. Not a synced view:
            // those are built again whenever the rows jump a page down, which would hand every label on.
            contentX: table.contentX
            onContentXChanged: if (moving) table.contentX = contentX
            columnWidthProvider: root.columnWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            model: root.rows ? root.rows.header : null
            onWidthChanged: forceLayout()
            delegate: ReviewHeaderCell {
                look: gridLook
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.metrics.hairline
            color: Theme.palette.hairline
        }
    }

    PlainText {
        anchors.top: header.bottom
        visible: table.rows === 0
        padding: Theme.metrics.space7
        text: root.review ? root.review.emptyText : ""
        font: Theme.type.body
        color: Theme.palette.textSecondary
    }

    TableView {
        id: table
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: root.rows
        columnWidthProvider: root.columnWidth
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        onWidthChanged: forceLayout()
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        ScrollBar.horizontal: ScrollBar {
            id: sidewaysBar
            policy: table.contentWidth > table.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            // The style's thumb, without its fade: on only while the columns are wider than the view, it has nothing
            // to fade after. A pane just shown passes the view through narrower widths before its own, and the
            // style's thumb, turned on there for an instant, faded out in sight for most of a second.
            contentItem: Rectangle {
                implicitWidth: sidewaysBar.interactive ? 6 : 2
                implicitHeight: sidewaysBar.interactive ? 6 : 2
                radius: width / 2
                color: sidewaysBar.pressed ? sidewaysBar.palette.dark : sidewaysBar.palette.mid
                opacity: sidewaysBar.policy === ScrollBar.AlwaysOn ? 0.75 : 0
            }
        }
        Accessible.role: Accessible.Table
        Accessible.name: root.review ? ComparisonsWords.rowsOf(root.review.table) : ""
        delegate: ReviewCell {
            look: gridLook
            // Made with the cell, in the view's one pass per cell.
            label: Text {
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        HoverHandler {
            id: hover
            onPointChanged: {
                if (!hovered)
                    return
                const at = table.contentItem.mapFromItem(table, point.position)
                root.hint(table.contentItem.childAt(at.x, at.y))
            }
            onHoveredChanged: if (!hovered) root.closeHint()
        }
    }
}
