import QtQuick
import Pindrel.Design

// A small square button that shows only a symbol and explains itself with a tool tip, which is also its
// accessible name. Lists repeat it on every row, so GlyphButton draws it in C++ and makes its hover fill,
// focus ring and tip when first shown.
GlyphButton {
    implicitWidth: 22
    implicitHeight: 22
    Accessible.role: Accessible.Button
    Accessible.name: help
}
