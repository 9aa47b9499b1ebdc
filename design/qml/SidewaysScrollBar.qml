import QtQuick
import QtQuick.Controls

// A flickable's sideways scroll bar, made only while its content is wider than it (once it has a width): most
// pages fit, and a bar made and kept hidden costs every open. The bar is the flickable's own child, as a
// flickable lays out only a bar it holds; `bar` is null while none is made.
Loader {
    id: root
    required property Flickable flickable
    property ScrollBar bar: null
    parent: flickable
    active: flickable.width > 0 && flickable.contentWidth > flickable.width
    sourceComponent: ScrollBar {}
    onLoaded: {
        item.parent = root.flickable
        bar = item as ScrollBar
    }
    onItemChanged: if (!item) bar = null
}
