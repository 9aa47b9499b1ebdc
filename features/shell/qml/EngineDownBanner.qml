import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Shell

// The engine does not answer: why the last start failed, and "Start Engine".
BannerBox {
    id: root
    required property EngineHealth monitor
    role: StatusRole.Danger
    systemImage: "bolt.horizontal.circle.fill"
    iconSize: 14
    spacerMinimum: Theme.metrics.space5
    Accessible.name: BannerWords.engineDownTitle

    spacing: 2
    Text {
        Layout.fillWidth: true
        text: BannerWords.engineDownTitle
        font: Theme.type.bodyStrong
        color: Theme.palette.textPrimary
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        text: BannerWords.engineDownDetail(root.monitor.startFailure)
        font: Theme.type.caption
        color: Theme.palette.textSecondary
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The shared button has no spinner, so the busy one stands beside it.
    trailing: RowLayout {
        spacing: Theme.metrics.space3
        BusyIndicator {
            visible: root.monitor.starting
            running: root.monitor.starting
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            Accessible.ignored: true
        }
        PrimaryButton {
            enabled: !root.monitor.starting
            text: root.monitor.starting ? BannerWords.starting : BannerWords.startEngine
            systemImage: "play.fill"
            onClicked: root.monitor.start()
        }
    }
}
