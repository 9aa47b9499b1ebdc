import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

// Asks for the plan's name before the editor saves it. Does no engine work: Save asks the page to save,
// and the page closes the sheet once the save has succeeded. Return in the field presses Save; Escape and
// Cancel close the sheet without stopping a save that is running.
Popup {
    id: root
    /// The name as typed; the sheet reports edits through `nameEdited`.
    property string name
    property bool busy: false
    /// The failure to show; empty for none.
    property string error: ""
    readonly property bool canSave: SavePlanRule.canSave(name, busy)
    signal nameEdited(string name)
    signal save()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 520
    padding: Theme.metrics.space7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape

    Overlay.modal: Rectangle { color: Theme.opacity("black", 0.25) }
    background: Surface {
        level: SurfaceLevel.Panel
        radius: Theme.metrics.radiusXLarge
    }
    contentItem: ColumnLayout {
        spacing: Theme.metrics.space6
        Accessible.role: Accessible.Dialog
        Accessible.name: MappingWords.saveThisPlan

        PlainText {
            Layout.fillWidth: true
            text: MappingWords.saveThisPlan
            font: Theme.type.title
            color: Theme.palette.textPrimary
            Accessible.role: Accessible.Heading
        }
        FormField {
            Layout.fillWidth: true
            label: MappingWords.planName
            PindrelTextField {
                objectName: "planNameField"
                width: parent.width
                focus: true
                prompt: MappingWords.planNamePrompt
                text: root.name
                onTextEdited: root.nameEdited(text)
            }
        }
        Callout {
            visible: root.error !== ""
            text: root.error
            role: StatusRole.Danger
            reportable: true
        }
        Callout {
            text: MappingWords.saveNote
            role: StatusRole.Info
            reportable: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            Item { Layout.fillWidth: true }
            SecondaryButton {
                text: MappingWords.cancel
                role: StatusRole.Neutral
                onClicked: root.close()
            }
            PrimaryButton {
                objectName: "saveButton"
                isDefault: true
                role: StatusRole.Accent
                text: root.busy ? MappingWords.saving : MappingWords.save
                enabled: root.canSave
                contentItem: BusyActionLabel {
                    busy: root.busy
                    title: MappingWords.save
                    busyTitle: MappingWords.saving
                    systemImage: "arrow.right"
                    placement: ActionLabel.Trailing
                    color: Theme.palette.accent.onFill
                }
                onClicked: root.save()
            }
        }
    }
}
