import QtQuick

// A screen from another module, loaded by its address only when it is shown: the window's first frame
// then compiles none of the screens it does not show. `properties` are the screen's initial properties.
Loader {
    required property url screen
    required property var properties
    Component.onCompleted: setSource(screen, properties)
}
