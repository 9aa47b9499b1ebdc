import QtQuick
import Pindrel.Design

// Brings an item of `owner` into view: every scrolling area around it, innermost first and up to the
// window's (the owner's own, and the screen area's when the owner is laid out at its full height), moves
// just enough to show it whole, with a little room around it. Items outside `owner` are left alone.
QtObject {
    property Item owner
    readonly property real room: Theme.metrics.space5

    function show(item) {
        if (!item || !owner)
            return
        const areas = []
        let inside = false
        for (let p = item.parent; p; p = p.parent) {
            inside = inside || p === owner
            const area = p.parent
            if (area && area.flickableDirection !== undefined && area.contentItem === p)
                areas.push(area)
        }
        if (!inside)
            return
        for (const area of areas)
            bringIn(area, item)
    }

    function bringIn(area, item) {
        const r = item.mapToItem(area.contentItem, 0, 0, item.width, item.height)
        area.contentY = along(area.contentY, area.height, area.originY, area.contentHeight, r.y, r.height)
        area.contentX = along(area.contentX, area.width, area.originX, area.contentWidth, r.x, r.width)
    }

    /// The new offset on one axis: unchanged when the span [start, start + length] is in view.
    function along(offset, view, origin, extent, start, length) {
        if (extent <= view)
            return offset
        let next = offset
        if (start - room < next)
            next = start - room
        else if (start + length + room > next + view)
            next = start + length + room - view
        return Math.max(origin, Math.min(next, origin + extent - view))
    }
}
