import QtQuick
import Pindrel.Design

// The window background: the canvas and the chosen ambience, drawn from the accent's tint. Decoration
// only: it takes no input and is hidden from assistive technology.
AmbientLayer {
    ambience: Theme.ambience
    canvas: Theme.palette.canvas
    tint: Theme.tint
    strength: Theme.ambientStrength
    line: Theme.palette.hairline
    animated: !Theme.reduceMotion
    Accessible.ignored: true
}
