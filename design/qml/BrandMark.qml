import QtQuick
import Pindrel.Design

// The product's mark at the height it is given (set `height`), in the theme's appearance; without its image,
// the sync symbol in the accent colour.
Item {
    id: root
    readonly property bool hasImage: image.loaded
    implicitWidth: hasImage ? height * image.imageAspect : fallback.implicitWidth
    Accessible.role: hasImage ? Accessible.Graphic : Accessible.NoRole
    Accessible.name: hasImage ? BrandText.markLabel : ""
    Accessible.ignored: !hasImage

    BrandImage {
        id: image
        anchors.fill: parent
        kind: BrandImage.Mark
        dark: Theme.dark
    }
    SymbolIcon {
        id: fallback
        objectName: "fallback"
        visible: !root.hasImage
        anchors.centerIn: parent
        name: "arrow.triangle.2.circlepath"
        size: Math.max(1, root.height * 0.62)
        color: Theme.accent.base
    }
}
