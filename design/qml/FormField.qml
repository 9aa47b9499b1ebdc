import QtQuick
import Pindrel.Design

// A labelled form row: the label with an optional hint on the same line, then the caller's control below.
// A control that has an empty `accessibleName` is named after the label.
Column {
    id: root
    property string label
    /// Shown after the label when not empty.
    property string hint

    spacing: Theme.metrics.space3

    Row {
        spacing: Theme.metrics.space3
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: Theme.type.body
            color: Theme.palette.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hint !== ""
            text: root.hint
            textFormat: Text.PlainText
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
    }
    Component.onCompleted: {
        for (let i = 1; i < children.length; ++i) {
            const control = children[i]
            if ("accessibleName" in control && control.accessibleName === "")
                control.accessibleName = Qt.binding(() => root.label)
        }
    }
}
