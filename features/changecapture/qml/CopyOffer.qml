import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture

// The copy that hands over to capture: what it would copy, and its button.
ColumnLayout {
    id: root
    required property StartSheet sheet
    /// The only way on (no snapshot yet) rather than an option.
    property bool primary: true
    readonly property string label: sheet.snapshotting ? ChangeCaptureWords.starting
                                    : primary ? ChangeCaptureWords.runSnapshotFirst : ChangeCaptureWords.copyAgainThenFollow
    spacing: Theme.metrics.space4

    PlainText {
        Layout.fillWidth: true
        visible: root.sheet.summary !== ""
        text: root.sheet.summary
        font: Theme.type.caption
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
    RowLayout {
        spacing: Theme.metrics.space4
        PrimaryButton {
            visible: root.primary
            text: root.label
            systemImage: "square.and.arrow.down"
            enabled: root.sheet.canCopy
            Accessible.name: root.label
            onClicked: root.sheet.runSnapshot()
        }
        SecondaryButton {
            visible: !root.primary
            text: root.label
            enabled: root.sheet.canCopy
            Accessible.name: root.label
            onClicked: root.sheet.runSnapshot()
        }
        WorkSpinner {
            visible: root.sheet.snapshotting
            running: visible
            accessibleName: ChangeCaptureWords.startingCopy
        }
    }
}
