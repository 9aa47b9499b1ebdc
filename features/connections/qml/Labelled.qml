import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A titled group of the editor's form: the title in the secondary colour over its content.
ColumnLayout {
    id: root
    property string title
    spacing: Theme.metrics.space4

    PlainText {
        text: root.title
        font: Theme.type.body
        color: Theme.palette.textSecondary
    }
}
