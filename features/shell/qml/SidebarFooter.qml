import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Shell

// The bottom of the sidebar: the engine's status card and the product's tagline.
ColumnLayout {
    id: root
    required property EngineHealth monitor
    /// A text, or undefined.
    property var appVersion
    spacing: Theme.metrics.space5

    EngineStatusCard {
        Layout.fillWidth: true
        engine: root.monitor.state
        version: root.monitor.version
        appVersion: root.appVersion
        working: root.monitor.working
        quiet: root.monitor.workQuiet
    }
    Eyebrow {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space3
        Layout.rightMargin: Theme.metrics.space3
        text: ShellWords.tagline
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: ShellWords.tagline
    }
}
