import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Projects

// The confirmation before a project is deleted: the destructive "Delete" and Cancel. Escape ends like
// Cancel.
Popup {
    id: root
    property string title
    signal confirmed()
    signal cancelled()
    property bool answered: false

    anchors.centerIn: parent
    width: 400
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: open()
    onClosed: if (!answered) { answered = true; root.cancelled() }

    Overlay.modal: Rectangle { color: Theme.opacity("black", 0.25) }
    background: Item {
        Surface {
            anchors.fill: parent
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusXLarge
        }
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title

        PanelIcon {
            systemImage: "trash"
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
            text: ProjectsWords.deleteMessage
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
                text: ProjectsWords.cancel
                role: StatusRole.Neutral
                onClicked: { root.answered = true; root.cancelled() }
            }
            PrimaryButton {
                text: ProjectsWords.delete_
                role: StatusRole.Danger
                onClicked: { root.answered = true; root.confirmed() }
            }
        }
    }
}
