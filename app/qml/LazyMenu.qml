import QtQuick
import QtQuick.Controls

// A menu of the window's menu bar whose items are made as it first opens: until then the bar shows only its
// title, and the window's first frame makes none of them.
Menu {
    id: menu
    /// Makes the menu's items, in their order.
    required property Component items

    onAboutToShow: {
        if (count > 0)
            return
        const made = menu.items.createObject(menu) as MenuItems
        for (let i = 0; i < made.items.length; ++i)
            menu.addItem(made.items[i])
    }
}
