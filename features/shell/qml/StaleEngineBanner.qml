import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Shell

// The engine that answers is not the one shipped with this build: the monitor's explanation, then a
// restart of the application or of the engine, whichever applies.
ColumnLayout {
    id: root
    required property EngineHealth monitor
    property string message
    /// A restart asked from this banner is under way.
    property bool restarting: false
    /// Offers "Contact support" for the message, asked for by `contactSupport`.
    property bool offersSupport: false
    signal contactSupport(string text)

    spacing: Theme.metrics.space4

    ShellCallout {
        Layout.fillWidth: true
        text: root.message
        role: StatusRole.Warn
        reportable: true
        offersSupport: root.offersSupport
        onContactSupport: text => root.contactSupport(text)
    }
    RowLayout {
        visible: root.monitor.appWasReplaced
        spacing: Theme.metrics.space4
        PrimaryButton {
            text: BannerWords.restartApp
            systemImage: "arrow.clockwise"
            onClicked: root.monitor.restartApp()
        }
        Text {
            text: BannerWords.restartAppNote
            font: Theme.type.caption
            color: Theme.palette.textTertiary
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    RowLayout {
        visible: !root.monitor.appWasReplaced && root.monitor.engineCanRestart
        spacing: Theme.metrics.space4
        PrimaryButton {
            enabled: !root.restarting
            text: BannerWords.restartEngine
            systemImage: "arrow.clockwise"
            onClicked: {
                root.restarting = true
                root.monitor.restartEngine()
            }
        }
        BusyIndicator {
            visible: root.restarting
            running: root.restarting
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            Accessible.ignored: true
        }
        Text {
            text: BannerWords.restartEngineNote
            font: Theme.type.caption
            color: Theme.palette.textTertiary
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Connections {
        target: root.monitor
        ignoreUnknownSignals: true
        function onRestartEngineFinished() { root.restarting = false }
    }
}
