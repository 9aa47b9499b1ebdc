import QtQuick
import QtQuick.Controls
import Pindrel.Design

// One schema tool: a secondary button with its symbol whose help shows on hover, also while it is
// disabled, so that the help can say why.
Item {
    id: root
    property alias text: button.text
    property alias systemImage: button.systemImage
    /// The tool can run now.
    property bool available: true
    property string help
    readonly property alias button: button
    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    SecondaryButton {
        id: button
        anchors.fill: parent
        role: StatusRole.Neutral
        enabled: root.available
        Accessible.description: root.help
        onClicked: root.clicked()
    }
    // On the wrapper: a disabled button hears no hover.
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && root.help !== ""
    ToolTip.delay: 600
    ToolTip.text: root.help
}
