import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A screen's title and subtitle, with its actions at the trailing end. The subtitle line is laid out
// even when empty. No padding or background: the screen places it.
Item {
    id: root
    property string title
    property string subtitle
    /// The actions, laid out in a row; none leaves the trailing end empty.
    default property alias actions: actionRow.data

    implicitHeight: Math.max(texts.implicitHeight, actionRow.implicitHeight)
    implicitWidth: texts.implicitWidth + Theme.metrics.space7 + actionRow.implicitWidth

    ColumnLayout {
        id: texts
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: actionRow.left
        anchors.rightMargin: Theme.metrics.space7
        spacing: 2
        PlainText {
            Layout.fillWidth: true
            text: root.title
            font: Theme.type.title
            color: Theme.palette.textPrimary
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        PlainText {
            Layout.fillWidth: true
            // An empty subtitle still takes its line.
            text: root.subtitle === "" ? " " : root.subtitle
            font: Theme.type.body
            color: Theme.palette.textSecondary
            wrapMode: Text.Wrap
            Accessible.name: root.subtitle
        }
    }
    RowLayout {
        id: actionRow
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: Theme.metrics.space5
    }
}
