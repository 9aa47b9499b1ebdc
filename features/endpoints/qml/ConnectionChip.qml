import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Endpoints

// One saved connection as a card: engine symbol, "user@host:port", the engine's label and the name, an
// optional badge. It can be clickable (then it is a button) and draggable (then it offers its connection
// id as plain text).
Item {
    id: root
    property string connectionId
    property string address
    property string caption
    property string engineSymbol
    /// Empty: no badge.
    property string badge: ""
    property bool draggable: false
    property bool clickable: false
    property string accessibleName
    signal activated()
    readonly property bool hovering: hover.hovered
    readonly property bool hasBadge: badge !== ""
    /// The chip as drawn, kept for the drag's preview.
    property var preview: null

    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space5
    activeFocusOnTab: clickable
    Accessible.role: clickable ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibleName
    Accessible.description: clickable ? EndpointWords.chipHelp : ""
    Accessible.focusable: clickable
    Accessible.onPressAction: if (root.clickable) root.activated()
    Keys.onSpacePressed: if (root.clickable) root.activated()
    Keys.onReturnPressed: if (root.clickable) root.activated()
    Keys.onEnterPressed: if (root.clickable) root.activated()

    Drag.active: dragger.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/plain": root.connectionId })
    onHoveringChanged: {
        if (hovering && draggable)
            grabToImage(function(result) {
                root.preview = result
                root.Drag.imageSource = result.url
            })
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusLarge
        color: root.hovering ? Theme.palette.panelRaised : Theme.palette.panelSunken
        border.width: root.hasBadge ? 1 : Theme.metrics.hairline
        border.color: root.hasBadge ? Theme.opacity(Theme.palette.accent.base, 0.6) : Theme.palette.border
    }
    FocusRing {
        anchors.fill: parent
        radius: Theme.metrics.radiusLarge
        visible: root.activeFocus
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space4

        SymbolIcon {
            visible: root.draggable
            name: "line.3.horizontal"
            size: 9
            color: Theme.palette.textTertiary
        }
        SymbolIcon {
            name: root.engineSymbol
            size: 13
            color: Theme.palette.accent.base
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: root.address
                textFormat: Text.PlainText
                font: Theme.type.mono
                color: Theme.palette.textPrimary
                elide: Text.ElideMiddle
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: root.caption
                textFormat: Text.PlainText
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        Rectangle {
            visible: root.hasBadge
            implicitWidth: badgeText.implicitWidth + 2 * Theme.metrics.space4
            implicitHeight: badgeText.implicitHeight + 4
            radius: height / 2
            color: Theme.palette.accentSoft
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: root.badge
                textFormat: Text.PlainText
                font: ViewRules.tracked(Theme.type.caption, 0.5)
                color: Theme.palette.accent.onSurface
                Accessible.ignored: true
            }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: root.draggable ? Qt.OpenHandCursor : root.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        enabled: root.clickable
        onTapped: root.activated()
    }
    DragHandler {
        id: dragger
        enabled: root.draggable
        target: null
    }
}
