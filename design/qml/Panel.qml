import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// The standard content container: a surface with an optional header (icon tile, title, subtitle and a
// trailing accessory) over a divider, and the content below. Content children sit in a column and take
// `Layout.fillWidth` to span the panel.
Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property string systemImage: ""
    property int level: SurfaceLevel.Panel
    property bool padded: true
    property bool fillsHeight: false
    property int density: PanelDensity.Comfortable
    default property alias content: body.data
    property alias accessory: accessoryHolder.data
    /// A subtitle alone shows no header.
    readonly property bool hasHeader: title !== "" || systemImage !== ""
    readonly property real padding: density === PanelDensity.Compact ? Theme.metrics.space5 : Theme.metrics.space6
    readonly property real headerInset: density === PanelDensity.Compact ? Theme.metrics.space4 : Theme.metrics.space5

    implicitWidth: Math.max(header.visible ? header.implicitWidth + 2 * padding : 0,
                            body.implicitWidth + (padded ? 2 * padding : 0))
    implicitHeight: stack.implicitHeight
    Layout.fillWidth: true
    Layout.fillHeight: fillsHeight

    Surface {
        anchors.fill: parent
        level: root.level
        bordered: true
    }
    ColumnLayout {
        id: stack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        RowLayout {
            id: header
            visible: root.hasHeader
            Layout.fillWidth: true
            Layout.leftMargin: root.padding
            Layout.rightMargin: root.padding
            Layout.topMargin: root.headerInset
            Layout.bottomMargin: root.headerInset
            spacing: Theme.metrics.space5

            PanelIcon {
                visible: root.systemImage !== ""
                systemImage: root.systemImage
                role: StatusRole.Accent
            }
            ColumnLayout {
                spacing: 1
                PlainText {
                    visible: root.title !== ""
                    text: root.title
                    font: Theme.type.heading
                    color: Theme.palette.textPrimary
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
                PlainText {
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: Theme.metrics.space5
            }
            Item {
                id: accessoryHolder
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
                visible: children.length > 0
            }
        }
        Rectangle {
            visible: root.hasHeader
            Layout.fillWidth: true
            implicitHeight: Theme.metrics.hairline
            color: Theme.palette.hairline
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.margins: root.padded ? root.padding : 0
            spacing: 0
        }
    }
}
