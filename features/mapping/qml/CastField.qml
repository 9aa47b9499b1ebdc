import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Pindrel.Design

// The cast cell of a column row: the cast as text at rest; a click turns it into a field holding the cast,
// and Return or the focus leaving ends the edit and hands the draft to `commit`, which stores it only when
// it differs once trimmed.
Item {
    id: root
    property string cast
    property string placeholder
    property string help
    property string accessibleName
    property bool editing: false
    readonly property string accessibleText: cast
    signal commit(string draft)

    implicitWidth: 120
    implicitHeight: Theme.metrics.controlHeight

    function finish() {
        if (!editing)
            return
        editing = false
        commit(field.text)
    }

    T.AbstractButton {
        id: rest
        anchors.fill: parent
        visible: !root.editing
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: root.accessibleName
        Accessible.description: root.cast
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: root.help
        contentItem: PlainText {
            text: root.cast === "" ? "\u2014" : root.cast
            font: Theme.type.monoSmall
            color: root.cast === "" ? Theme.palette.textTertiary : Theme.palette.textPrimary
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        background: FocusRing {
            visible: rest.visualFocus
            radius: Theme.metrics.radiusSmall
        }
        onClicked: {
            field.text = root.cast
            root.editing = true
            field.input.forceActiveFocus()
        }
    }
    PindrelTextField {
        id: field
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: root.editing
        monospaced: true
        prompt: root.placeholder
        accessibleName: root.accessibleName
        onAccepted: root.finish()
        input.onActiveFocusChanged: if (!input.activeFocus) root.finish()
    }
}
