import QtQuick

// Keeps the row that holds the keyboard focus in view and Tab in the rows' order: tabbing onto a control of a
// row partly out of sight scrolls the list to it, so that the row after it is built, and Tab and Shift+Tab
// off a row go on to the row shown next to it.
QtObject {
    id: root
    property ListView list

    /// The list's row that holds `item`, null for an item outside the rows.
    function rowOf(item: Item): Item {
        while (item && item.parent !== root.list.contentItem)
            item = item.parent
        return item
    }

    /// The first (or `last`) control below `item` that Tab stops at.
    function control(item: Item, last: bool): Item {
        if (!item.visible || !item.enabled)
            return null
        if (!last && item.activeFocusOnTab)
            return item
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const found = root.control(children[last ? children.length - 1 - i : i], last)
            if (found)
                return found
        }
        return last && item.activeFocusOnTab ? item : null
    }

    /// Where Tab (or Shift+Tab, not `forward`) goes off the row at `at`: the nearest control of the rows
    /// that follow (or precede) it, or what comes after (before) the list; null to leave it to Qt.
    function across(at: int, forward: bool): Item {
        for (let next = at + (forward ? 1 : -1); next >= 0 && next < root.list.count; next += forward ? 1 : -1) {
            const row = root.list.itemAtIndex(next)
            if (!row)
                return null
            const found = root.control(row, !forward)
            if (found)
                return found
        }
        return root.beyond(forward)
    }

    /// The control Tab reaches after the list (or Shift+Tab before it), found as Qt walks the items: the
    /// following (preceding) items of each ancestor in turn, then round from the window's first (last).
    function beyond(forward: bool): Item {
        let item = root.list as Item
        for (; item.parent; item = item.parent) {
            const siblings = item.parent.children
            let at = 0
            while (siblings[at] !== item)
                ++at
            for (let i = at + (forward ? 1 : -1); i >= 0 && i < siblings.length; i += forward ? 1 : -1) {
                const found = root.control(siblings[i], !forward)
                if (found)
                    return found
            }
            if (!forward && item.parent.activeFocusOnTab && item.parent.visible && item.parent.enabled)
                return item.parent
        }
        return root.control(item, !forward)
    }

    function follow() {
        // The list goes first when a page closes.
        if (!root.list)
            return
        const focused = root.list.Window.activeFocusItem
        const row = focused ? root.rowOf(focused) : null
        if (!row)
            return
        const at = root.list.indexAt(row.x + 1, row.y + 1)
        if (at < 0 || root.list.itemAtIndex(at) !== row)
            return
        root.list.positionViewAtIndex(at, ListView.Contain)
        // The list makes the row that ends where the view begins only later, in the background, where it
        // makes the row that begins where the view ends at once: a pixel of it in view makes it now.
        if (at > 0 && !root.list.itemAtIndex(at - 1) && root.list.contentY > root.list.originY)
            root.list.contentY -= 1
        // Qt walks the items in the order they were made, and a row handed to another record keeps its old
        // place: off its row, the focused control goes to the neighbouring row in the list's order.
        const after = focused.nextItemInFocusChain(true)
        const before = focused.nextItemInFocusChain(false)
        focused.KeyNavigation.tab = after && root.rowOf(after) === row ? null : root.across(at, true)
        focused.KeyNavigation.backtab = before && root.rowOf(before) === row ? null : root.across(at, false)
    }

    // Not the file's root: Qt runs the handlers of a Connections that roots its own file in the scope of the
    // file that uses it, where `root` names that file's root and the list is never found.
    readonly property Connections watcher: Connections {
        target: root.list ? root.list.Window.window : null
        function onActiveFocusItemChanged() { root.follow() }
    }
    // Rows that come or go beside the focused one change its neighbours: linked again once the list has
    // laid them out, by a timer that goes with the list.
    readonly property Timer relink: Timer {
        interval: 0
        onTriggered: root.follow()
    }
    readonly property Connections rows: Connections {
        target: root.list
        function onCountChanged() { root.relink.restart() }
    }
}
