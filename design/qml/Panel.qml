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

    implicitWidth: Math.max(header.active ? header.implicitWidth + 2 * padding : 0,
                            body.implicitWidth + (padded ? 2 * padding : 0))
    implicitHeight: stack.implicitHeight
    Layout.fillWidth: true
    Layout.fillHeight: fillsHeight

    // The header takes the accessory in as its last item; a panel without one keeps it hidden.
    Item {
        id: accessoryHolder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        visible: parent !== root && children.length > 0
    }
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

        // Made only for a panel with a title or an icon.
        Loader {
            id: header
            active: root.hasHeader
            visible: active
            Layout.fillWidth: true
            Layout.leftMargin: root.padding
            Layout.rightMargin: root.padding
            Layout.topMargin: root.headerInset
            Layout.bottomMargin: root.headerInset
            source: "PanelHeader.qml"
            onItemChanged: {
                const shown = item as PanelHeader
                if (shown)
                    shown.owner = root
                accessoryHolder.parent = shown ?? root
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
