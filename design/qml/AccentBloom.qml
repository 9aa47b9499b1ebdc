import QtQuick
import Pindrel.Design

// An accent glow behind a shape of the same size; it shows only in dark, where the glow has colour.
SoftShadow {
    property real radius: 14
    color: Theme.palette.accentGlow
    blur: radius
}
