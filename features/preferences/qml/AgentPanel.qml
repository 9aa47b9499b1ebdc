import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// The engine's login agent: its state, a callout when it points at the wrong program, and the controls.
ColumnLayout {
    id: root
    /// The model's agentFacts.
    property var facts: ({})
    property bool busy: false
    signal install()
    signal remove()
    signal stop()
    signal restart()
    spacing: Theme.metrics.space5

    RowLayout {
        spacing: Theme.metrics.space4
        StatusPill {
            title: root.facts.pill ? root.facts.pill.title : ""
            role: root.facts.pill ? root.facts.pill.role : StatusRole.Neutral
            systemImage: root.facts.pill ? root.facts.pill.icon : ""
            showsDot: root.facts.pill ? root.facts.pill.showsDot : false
        }
        PlainText {
            visible: text !== ""
            text: root.facts.pidText ?? ""
            font: Theme.type.monoSmall
            color: Theme.palette.textTertiary
        }
    }
    Callout {
        Layout.fillWidth: true
        visible: (root.facts.callout ?? "") !== ""
        text: root.facts.callout ?? ""
        role: root.facts.calloutRole ?? StatusRole.Danger
        reportable: true
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.metrics.space4
        SecondaryButton {
            visible: root.facts.installed === true
            text: "Turn off"
            systemImage: "stop.circle"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.remove()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "The engine is registered with systemd, so it starts at login, keeps running when Pindrel is closed, and comes back if it stops unexpectedly. Turning it off gives that up."
        }
        PrimaryButton {
            visible: root.facts.installed !== true
            text: "Start the engine at login"
            systemImage: "power"
            role: StatusRole.Accent
            enabled: !root.busy
            onClicked: root.install()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "Without this the engine runs only while Pindrel is open, so a schedule set for the middle of the night happens only if the app was left running."
        }
        Rectangle {
            visible: root.facts.managed === true
            width: Theme.metrics.hairline
            height: 18
            y: (parent.height - height) / 2
            color: Theme.palette.border
        }
        SecondaryButton {
            visible: root.facts.managed === true
            text: "Restart"
            systemImage: "arrow.clockwise"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.restart()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "Stop the engine running now and let systemd start the binary that is on disk. Refused while a job is running, so it cannot lose work. It can take up to half a minute: systemd will not start a job again within thirty seconds of its last start, and it holds the request until then."
        }
        SecondaryButton {
            visible: root.facts.managed === true
            text: "Stop"
            systemImage: "stop.fill"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.stop()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "Stop the engine and leave it stopped \u2014 nothing runs until it is started again, not schedules, not change capture. Refused while a job is running."
        }
        WorkSpinner { visible: root.busy }
    }
    PlainText {
        Layout.fillWidth: true
        text: root.facts.explanation ?? ""
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
}
