import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Reconciliations

// The confirmation before a run's record is deleted: the destructive "Delete" and "Cancel". Escape or a
// click outside ends like Cancel.
Popup {
    id: root
    property string title
    property string message
    signal confirmed()
    signal cancelled()
    property bool answered: false

    anchors.centerIn: parent
    width: 420
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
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
            objectName: "deleteMessage"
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
                objectName: "cancelDelete"
                text: ReconciliationsWords.cancel
                role: StatusRole.Neutral
                Accessible.name: text
                onClicked: { root.answered = true; root.close(); root.cancelled() }
            }
            PrimaryButton {
                objectName: "confirmDelete"
                text: ReconciliationsWords.confirmDelete
                role: StatusRole.Danger
                Accessible.name: text
                onClicked: { root.answered = true; root.close(); root.confirmed() }
            }
        }
    }
}
