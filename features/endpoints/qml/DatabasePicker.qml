pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design
import Pindrel.Endpoints

// A field that shows the chosen database and opens a list of the names below it, with a filter when
// the list is long. Choosing a name closes the list and reports it; closing without a choice keeps the
// filter for the next opening.
T.AbstractButton {
    id: control
    property alias names: choices.names
    property alias current: choices.current
    property alias searchable: choices.searchable
    /// Read out before the field's label, e.g. "Source database".
    property string accessibleDescription
    readonly property alias choices: choices
    readonly property alias showing: popup.visible
    signal chosen(string name)

    enabled: choices.canOpen
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: Math.max(200, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: Theme.metrics.space5
    rightPadding: Theme.metrics.space5
    topPadding: Theme.metrics.space4
    bottomPadding: Theme.metrics.space4
    Accessible.role: Accessible.Button
    Accessible.name: choices.label
    Accessible.description: accessibleDescription
    onClicked: popup.visible ? popup.close() : popup.open()

    DatabaseChoices {
        id: choices
        onChosen: (name) => control.chosen(name)
    }

    contentItem: RowLayout {
        spacing: Theme.metrics.space4
        SymbolIcon {
            name: "cylinder"
            size: 10
            color: Theme.palette.textTertiary
        }
        Text {
            Layout.fillWidth: true
            text: choices.label
            textFormat: Text.PlainText
            font: Theme.type.mono
            color: choices.hasCurrent ? Theme.palette.textPrimary : Theme.palette.textTertiary
            elide: Text.ElideMiddle
            maximumLineCount: 1
            Accessible.ignored: true
        }
        SymbolIcon {
            name: "chevron.up.chevron.down"
            size: 9
            font.weight: Font.DemiBold
            color: Theme.palette.textTertiary
        }
    }
    background: Rectangle {
        radius: Theme.metrics.radiusMedium
        color: control.hovered ? Theme.palette.panelRaised : Theme.palette.panelSunken
        border.width: Theme.metrics.hairline
        border.color: Theme.palette.hairline
        FocusRing {
            anchors.fill: parent
            radius: Theme.metrics.radiusMedium
            visible: control.visualFocus
        }
    }

    Popup {
        id: popup
        y: control.height + Theme.metrics.space2
        width: 320
        padding: 0
        topPadding: Theme.metrics.space3
        bottomPadding: Theme.metrics.space3
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        focus: true
        onOpened: if (control.searchable) filterField.forceActiveFocus()
        background: Surface {
            level: SurfaceLevel.Raised
            radius: Theme.metrics.radiusMedium
        }
        contentItem: ColumnLayout {
            spacing: 0
            PindrelTextField {
                id: filterField
                visible: control.searchable
                Layout.fillWidth: true
                Layout.margins: Theme.metrics.space4
                prompt: choices.filterPrompt
                monospaced: true
                text: choices.filter
                onTextEdited: choices.filter = text
            }
            Rectangle {
                visible: control.searchable
                Layout.fillWidth: true
                implicitHeight: Theme.metrics.hairline
                color: Theme.palette.hairline
            }
            ListView {
                id: list
                Layout.fillWidth: true
                implicitHeight: Math.min(280, contentHeight)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: choices.filtered
                Accessible.role: Accessible.List
                Accessible.name: control.accessibleDescription
                ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                delegate: DatabaseRow {
                    required property string modelData
                    width: ListView.view.width
                    name: modelData
                    isCurrent: modelData === choices.current
                    onClicked: {
                        popup.close()
                        choices.choose(modelData)
                    }
                }
            }
            // Below the list rather than its footer: a footer written in a bound file is never made.
            PlainText {
                visible: choices.nothingMatches !== ""
                Layout.fillWidth: true
                padding: Theme.metrics.space5
                text: choices.nothingMatches
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
        }
    }
}
