import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell

// The engine stops with the window: offers to start it at login, to ask later, or never again.
BannerBox {
    id: root
    property string gap
    property bool busy: false
    /// A text, or undefined.
    property var failure
    signal turnOn()
    signal notNow()
    signal never()

    role: StatusRole.Info
    systemImage: "power.circle.fill"
    iconSize: 14
    spacing: Theme.metrics.space4
    Accessible.name: BannerWords.offerTitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: BannerWords.offerTitle
            font: Theme.type.bodyStrong
            color: Theme.palette.textPrimary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: BannerWords.offerText(root.gap)
            font: Theme.type.caption
            color: Theme.palette.textSecondary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            visible: root.failure !== undefined && root.failure !== null
            text: visible ? root.failure : ""
            font: Theme.type.caption
            color: Theme.palette.danger.solid
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    RowLayout {
        spacing: Theme.metrics.space4
        BusyIndicator {
            visible: root.busy
            running: root.busy
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            Accessible.ignored: true
        }
        PrimaryButton {
            enabled: !root.busy
            text: root.busy ? BannerWords.turningOn : BannerWords.turnOn
            systemImage: "power"
            onClicked: root.turnOn()
        }
        SecondaryButton {
            enabled: !root.busy
            text: BannerWords.notNow
            onClicked: root.notNow()
        }
        AbstractButton {
            id: neverButton
            enabled: !root.busy
            hoverEnabled: true
            text: BannerWords.never
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: BannerWords.neverHelp
            contentItem: Text {
                text: neverButton.text
                font: Theme.type.caption
                color: neverButton.hovered ? Theme.palette.textSecondary : Theme.palette.textTertiary
                opacity: neverButton.enabled ? 1 : 0.6
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: BannerWords.neverHelp
            onClicked: root.never()
        }
    }
}
