import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Preferences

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
            text: PreferencesWords.turnOff
            systemImage: "stop.circle"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.remove()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: PreferencesWords.turnOffHelp
        }
        PrimaryButton {
            visible: root.facts.installed !== true
            text: PreferencesWords.startAtLogin
            systemImage: "power"
            role: StatusRole.Accent
            enabled: !root.busy
            onClicked: root.install()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: PreferencesWords.startAtLoginHelp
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
            text: PreferencesWords.restart
            systemImage: "arrow.clockwise"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.restart()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: PreferencesWords.restartHelp
        }
        SecondaryButton {
            visible: root.facts.managed === true
            text: PreferencesWords.stop
            systemImage: "stop.fill"
            role: StatusRole.Neutral
            enabled: !root.busy
            onClicked: root.stop()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: PreferencesWords.stopHelp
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
