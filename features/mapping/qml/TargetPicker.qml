pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Mapping

// A compact field showing the current target over a line of detail; clicked, a list of the possible
// targets with "Clear selection" first and a filter once the list is long. Choosing reports the name and
// changes nothing itself: the owner stores it and hands it back as `current`.
T.AbstractButton {
    id: control
    property alias current: choices.current
    /// Each a map of "name", "detail" and "claimant" (empty when no other source item uses it).
    property alias choices: choices.choices
    property alias emptyMessage: choices.emptyMessage
    property string detail
    /// What the control is, read out before its value, e.g. "Target table of orders".
    property string accessibleDescription
    readonly property alias rules: choices
    readonly property alias showing: popup.visible
    signal chosen(string name)

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: 180
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: Theme.metrics.space4
    rightPadding: Theme.metrics.space4
    topPadding: 3
    bottomPadding: 3
    Accessible.role: Accessible.Button
    Accessible.name: accessibleDescription
    Accessible.description: choices.currentLabel
    onClicked: popup.visible ? popup.close() : popup.open()

    TargetChoices {
        id: choices
        onChosen: (name) => control.chosen(name)
    }

    contentItem: RowLayout {
        spacing: Theme.metrics.space4
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            PlainText {
                Layout.fillWidth: true
                text: choices.currentLabel
                font: Theme.type.mono
                color: choices.hasCurrent ? Theme.palette.textPrimary : Theme.palette.textTertiary
                elide: Text.ElideMiddle
                maximumLineCount: 1
                Accessible.ignored: true
            }
            PlainText {
                Layout.fillWidth: true
                text: control.detail === "" ? " " : control.detail
                font: Theme.type.micro
                color: Theme.palette.textTertiary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        SymbolIcon {
            name: "chevron.up.chevron.down"
            size: 8
            font.weight: Font.DemiBold
            color: Theme.palette.textTertiary
        }
    }
    background: Rectangle {
        radius: Theme.metrics.radiusSmall
        color: Theme.palette.panelSunken
        border.width: Theme.metrics.hairline
        border.color: Theme.palette.hairline
        FocusRing {
            anchors.fill: parent
            radius: Theme.metrics.radiusSmall
            visible: control.visualFocus
        }
    }

    Popup {
        id: popup
        y: control.height + Theme.metrics.space2
        width: 340
        padding: 0
        topPadding: Theme.metrics.space3
        bottomPadding: Theme.metrics.space3
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        focus: true
        onOpened: if (choices.searchable) filterField.forceActiveFocus()
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusMedium
        }
        contentItem: ColumnLayout {
            spacing: 0
            PindrelTextField {
                id: filterField
                visible: choices.searchable
                Layout.fillWidth: true
                Layout.margins: Theme.metrics.space4
                prompt: choices.filterPrompt
                monospaced: true
                text: choices.filter
                onTextEdited: choices.filter = text
            }
            Rectangle {
                visible: choices.searchable
                Layout.fillWidth: true
                implicitHeight: Theme.metrics.hairline
                color: Theme.palette.hairline
            }
            PickerRow {
                Layout.fillWidth: true
                label: choices.clearTitle
                isClear: true
                isCurrent: !choices.hasCurrent
                onClicked: {
                    popup.close()
                    choices.choose("")
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.metrics.hairline
                color: Theme.palette.hairline
            }
            ListView {
                id: list
                Layout.fillWidth: true
                implicitHeight: Math.min(300, contentHeight)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: choices.rows
                Accessible.role: Accessible.List
                Accessible.name: control.accessibleDescription
                ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                delegate: PickerRow {
                    required property var modelData
                    width: ListView.view.width
                    label: modelData.name
                    trailing: modelData.trailing
                    claimed: modelData.claimed
                    isCurrent: modelData.isCurrent
                    onClicked: {
                        popup.close()
                        choices.choose(modelData.name)
                    }
                }
            }
            PlainText {
                visible: choices.emptyText !== ""
                Layout.fillWidth: true
                padding: Theme.metrics.space5
                text: choices.emptyText
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
