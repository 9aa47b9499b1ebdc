import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs

// The Overview screen.
Panel {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""

    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: "Overview is not built yet"
        font: Theme.type.heading
        color: Theme.palette.textPrimary
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
