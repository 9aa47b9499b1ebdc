import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// The engine does not answer: say so, and offer to start it.
ColumnLayout {
    id: root
    property bool busy: false
    signal start()
    spacing: Theme.metrics.space5

    StatusPill {
        title: "Not running"
        role: StatusRole.Warn
        systemImage: "pause.circle"
        showsDot: true
    }
    PlainText {
        Layout.fillWidth: true
        text: "The engine is not answering, so nothing is happening: no schedules, no change capture, no comparisons. If it was stopped on purpose it stays stopped until it is started here or at the next login."
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
    RowLayout {
        spacing: Theme.metrics.space4
        PrimaryButton {
            text: "Start the engine"
            systemImage: "play.fill"
            role: StatusRole.Accent
            enabled: !root.busy
            onClicked: root.start()
        }
        WorkSpinner { visible: root.busy }
    }
}
