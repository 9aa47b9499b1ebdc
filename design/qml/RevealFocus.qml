import QtQuick

// Keeps the row that holds the keyboard focus in view: tabbing onto a control of a row partly out of sight
// scrolls the list to it, so that the row after it is built and the next Tab reaches it.
Connections {
    id: root
    property ListView list
    target: root.list ? root.list.Window.window : null

    function onActiveFocusItemChanged() {
        // The list goes first when a page closes.
        if (!root.list)
            return
        let item = root.list.Window.activeFocusItem
        while (item && item.parent !== root.list.contentItem)
            item = item.parent
        if (!item)
            return
        const at = root.list.indexAt(item.x + 1, item.y + 1)
        if (at >= 0)
            root.list.positionViewAtIndex(at, ListView.Contain)
    }
}
