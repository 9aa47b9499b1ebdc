import QtQuick
import Pindrel.Design
import Pindrel.Mapping

// A small turning sync symbol for work in progress; still when motion is reduced.
SymbolIcon {
    id: root
    property bool running: visible
    property string accessibleName: MappingWords.working
    name: "arrow.triangle.2.circlepath"
    size: 11
    color: Theme.palette.textTertiary
    Accessible.ignored: false
    Accessible.role: Accessible.Animation
    Accessible.name: accessibleName

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: root.running && !Theme.reduceMotion
    }
}
