import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// The tray item: is it showing, does it come back at login, and bring it back.
ColumnLayout {
    id: root
    property bool showing: false
    property bool installed: false
    property bool busy: false
    signal show()
    spacing: Theme.metrics.space5

    RowLayout {
        spacing: Theme.metrics.space4
        StatusPill {
            title: root.showing ? "In the system tray" : "Not showing"
            role: root.showing ? StatusRole.Ok : StatusRole.Warn
            systemImage: root.showing ? "checkmark.circle" : "eye.slash"
            showsDot: true
        }
        StatusPill {
            visible: root.installed
            title: "Comes back at login"
            role: StatusRole.Neutral
            showsDot: false
        }
    }
    PrimaryButton {
        visible: !root.showing
        text: "Show in system tray"
        systemImage: "menubar.arrow.up.rectangle"
        role: StatusRole.Accent
        enabled: !root.busy
        onClicked: root.show()
    }
    PlainText {
        Layout.fillWidth: true
        text: root.showing ? "Reports on the engine while Pindrel is closed."
                           : "Nothing is reporting on the engine while Pindrel is closed."
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered
        ToolTip.delay: 600
        ToolTip.text: root.showing
            ? "Shows whether the engine is running, what it is working on, and when the next schedule is due."
            : "Choosing Hide this icon from the system tray item's own menu leaves it stopped; Show in system tray starts it again."
    }
}
