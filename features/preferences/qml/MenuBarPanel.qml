import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Preferences

// The tray item: is it showing, does it come back at login, and bring it back.
ColumnLayout {
    id: root
    required property MenuBarPanelModel panel
    property bool busy: false
    signal show()
    spacing: Theme.metrics.space5

    RowLayout {
        spacing: Theme.metrics.space4
        StatusPill {
            title: root.panel.status
            role: root.panel.showing ? StatusRole.Ok : StatusRole.Warn
            systemImage: root.panel.showing ? "checkmark.circle" : "eye.slash"
            showsDot: true
        }
        StatusPill {
            visible: root.panel.installed
            title: PreferencesWords.comesBack
            role: StatusRole.Neutral
            showsDot: false
        }
    }
    PrimaryButton {
        visible: !root.panel.showing
        text: PreferencesWords.showInTray
        systemImage: "menubar.arrow.up.rectangle"
        role: StatusRole.Accent
        enabled: !root.busy
        onClicked: root.show()
    }
    PlainText {
        Layout.fillWidth: true
        text: root.panel.line
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered
        ToolTip.delay: 600
        ToolTip.text: root.panel.help
    }
}
