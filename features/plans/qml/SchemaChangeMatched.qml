import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Plans

// The schema change sheet's content when nothing needs to change.
ColumnLayout {
    id: root
    required property SchemaChangeModel model

    Panel {
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            spacing: Theme.metrics.space5
            PanelIcon {
                Layout.alignment: Qt.AlignHCenter
                systemImage: "checkmark.seal"
                role: StatusRole.Ok
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: SchemaChangeWords.nothingToChange
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.model.matchedSentence
                font: Theme.type.body
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
    Item { Layout.fillHeight: true }
}
