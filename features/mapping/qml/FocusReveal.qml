import QtQuick
import Pindrel.Design

// Brings an item into view: every scrolling area between it and `boundary`, innermost first, moves just
// enough to show it whole (with a little room around it). Items outside `boundary` are left alone.
QtObject {
    /// The outermost item whose scrolling areas may move.
    property Item boundary
    readonly property real room: Theme.metrics.space5

    function show(item) {
        const areas = []
        let p = item ? item.parent : null
        for (; p && p !== boundary; p = p.parent) {
            const area = p.parent
            if (area && area.flickableDirection !== undefined && area.contentItem === p)
                areas.push(area)
        }
        if (p !== boundary || !boundary)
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
