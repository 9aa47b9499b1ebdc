import QtQuick
import Pindrel.Design

// A connection's health in its row. Its help is read out with it; the row makes the hover area that shows
// the help as a tip when the pointer first comes onto the row.
StatusPill {
    property string help
    showsDot: true
    Accessible.description: help
}
