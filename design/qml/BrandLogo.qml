import QtQuick
import Pindrel.Design

// The product's wordmark, 225:167, fitted into the size its user gives it; without its image, the mark
// 30 points high.
Item {
    id: root
    readonly property real aspectRatio: 225 / 167
    readonly property bool hasImage: image.loaded
    Accessible.role: hasImage ? Accessible.Graphic : Accessible.NoRole
    Accessible.name: hasImage ? BrandText.logoLabel : ""
    Accessible.ignored: !hasImage

    BrandImage {
        id: image
        anchors.fill: parent
        kind: BrandImage.Logo
        dark: Theme.dark
    }
    // The mark is made only once the wordmark is known to be missing: a wordmark that shows makes none of it.
    Loader {
        objectName: "fallback"
        anchors.centerIn: parent
        active: image.missing
        source: "BrandMark.qml"
        onLoaded: (item as BrandMark).height = 30
    }
}
