import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

// A grid's confirmation before pairings are thrown away: a title, what is lost, then Cancel and the
// destructive action. Escape or a click outside ends like Cancel.
Popup {
    id: root
    property string title
    property string message
    property string confirmTitle
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 420
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle { color: Theme.opacity("black", 0.25) }
    background: Surface {
        level: SurfaceLevel.Raised
        radius: Theme.metrics.radiusXLarge
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title

        PanelIcon {
            systemImage: "arrow.counterclockwise"
            role: StatusRole.Danger
        }
        PlainText {
            Layout.fillWidth: true
            text: root.title
            font: Theme.type.heading
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        PlainText {
            Layout.fillWidth: true
            text: root.message
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space3
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: MappingWords.cancel
                role: StatusRole.Neutral
                onClicked: root.close()
            }
            PrimaryButton {
                text: root.confirmTitle
                role: StatusRole.Danger
                onClicked: {
                    root.close()
                    root.confirmed()
                }
            }
        }
    }
}
