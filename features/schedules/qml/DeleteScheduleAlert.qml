import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Schedules

// The confirmation before a schedule is deleted: the destructive "Delete" and Cancel. Escape cancels.
Popup {
    id: root
    property string title
    signal confirmed()

    anchors.centerIn: Overlay.overlay
    width: 400
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: Surface {
        level: SurfaceLevel.Raised
        radius: Theme.metrics.radiusLarge
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space5
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title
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
            text: SchedulesWords.deleteMessage
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: SchedulesWords.cancel
                onClicked: root.close()
            }
            PrimaryButton {
                text: SchedulesWords.deleteLabel
                role: StatusRole.Danger
                onClicked: {
                    root.confirmed()
                    root.close()
                }
            }
        }
    }
}
