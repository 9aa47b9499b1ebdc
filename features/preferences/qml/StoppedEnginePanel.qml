import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Preferences

// The engine does not answer: say so, and offer to start it.
ColumnLayout {
    id: root
    property bool busy: false
    signal start()
    spacing: Theme.metrics.space5

    StatusPill {
        title: PreferencesWords.notRunning
        role: StatusRole.Warn
        systemImage: "pause.circle"
        showsDot: true
    }
    PlainText {
        Layout.fillWidth: true
        text: PreferencesWords.notRunningLine
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
    RowLayout {
        spacing: Theme.metrics.space4
        PrimaryButton {
            text: PreferencesWords.startEngine
            systemImage: "play.fill"
            role: StatusRole.Accent
            enabled: !root.busy
            onClicked: root.start()
        }
        WorkSpinner { visible: root.busy }
    }
}
