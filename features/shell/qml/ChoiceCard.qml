import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// A clickable option card: accent fill, outline and glow while selected; raised under the pointer.
Item {
    id: root
    property string title
    property string subtitle
    property bool isSelected: false
    /// A view under the texts.
    property alias footer: footerSlot.data
    signal clicked()

    implicitHeight: column.implicitHeight + 2 * Theme.metrics.space5
    implicitWidth: 96
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.onPressAction: root.clicked()

    SoftShadow {
        anchors.fill: parent
        visible: root.isSelected
        color: Theme.opacity(Theme.palette.accentGlow, 0.5)
        blur: 14
        offsetY: 2
        cornerRadius: Theme.metrics.radiusLarge
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusLarge
        color: root.isSelected ? Theme.palette.accentSoft
                               : mouse.containsMouse ? Theme.palette.panelRaised : Theme.palette.panelSunken
        border.width: root.isSelected ? 1.5 : Theme.metrics.hairline
        border.color: root.isSelected ? Theme.opacity(Theme.palette.accent.base, 0.9)
                                      : mouse.containsMouse ? Theme.palette.border : Theme.palette.hairline
    }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space2
        Text {
            Layout.fillWidth: true
            text: root.title
            font: Theme.type.bodyStrong
            color: Theme.palette.textPrimary
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: true
            visible: root.subtitle !== ""
            text: root.subtitle
            font: Theme.type.caption
            color: Theme.palette.textSecondary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Item {
            id: footerSlot
            Layout.fillWidth: true
            Layout.topMargin: children.length > 0 ? Theme.metrics.space2 : 0
            implicitHeight: childrenRect.height
            visible: children.length > 0
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
