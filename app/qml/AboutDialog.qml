import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.App

// The About panel: the product's full name, its version and the credits line.
Dialog {
    id: dialog
    required property AppCommands commands
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    padding: Theme.metrics.space8
    title: commands.aboutItem
    header: null

    // The same dim as the window's other panels, instead of the basic style's half black in both looks.
    Overlay.modal: Rectangle { color: Theme.opacity("black", Theme.dark ? 0.4 : 0.25) }
    background: Item {
        Surface { anchors.fill: parent; level: SurfaceLevel.Raised; radius: Theme.metrics.radiusXLarge }
    }

    contentItem: ColumnLayout {
        spacing: Theme.metrics.space4
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.commands.aboutItem
        BrandLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 150
            Layout.preferredHeight: 150 / aspectRatio
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: dialog.commands.productName
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            visible: text !== ""
            text: dialog.commands.versionLine
            font: Theme.type.caption
            color: Theme.palette.textSecondary
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.metrics.space3
            text: dialog.commands.credits
            font: Theme.type.micro
            color: Theme.palette.textSecondary
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PrimaryButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.metrics.space5
            text: "OK"
            onClicked: dialog.close()
        }
    }
}
