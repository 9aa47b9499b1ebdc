import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A padded content container on the panel surface, with a header of icon, title and subtitle over a
// divider when a title is given.
Item {
    id: root
    property string title
    property string subtitle
    property string systemImage
    default property alias content: body.data
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Surface { anchors.fill: parent; level: SurfaceLevel.Panel }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        RowLayout {
            visible: root.title !== ""
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space6
            Layout.bottomMargin: Theme.metrics.space5
            spacing: Theme.metrics.space5
            PanelIcon { systemImage: root.systemImage; role: StatusRole.Accent; visible: root.systemImage !== "" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    text: root.title
                    font: Theme.type.heading
                    color: Theme.palette.textPrimary
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Rectangle {
            visible: root.title !== ""
            Layout.fillWidth: true
            implicitHeight: Theme.metrics.hairline
            color: Theme.palette.hairline
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.margins: Theme.metrics.space6
        }
    }
}
