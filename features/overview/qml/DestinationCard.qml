import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// A card that leads to one area: its symbol, title and description over still waves in its tint; lit on hover.
T.AbstractButton {
    id: card
    property bool previewHovering: false
    property string title
    property string detail
    property string symbol
    property color tint
    readonly property bool lit: hovered || previewHovering
    readonly property int motion: Theme.reduceMotion ? 0 : 160

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Layout.fillWidth: true
    Layout.alignment: Qt.AlignTop
    padding: Theme.metrics.space6
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(132, contentItem.implicitHeight + topPadding + bottomPadding)
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: detail

    contentItem: ColumnLayout {
        spacing: Theme.metrics.space4
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: 34
                implicitHeight: 34
                radius: Theme.metrics.radiusMedium
                color: Theme.opacity(card.tint, card.lit ? 0.22 : 0.14)
                Behavior on color { ColorAnimation { duration: card.motion; easing.type: Easing.OutQuad } }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: card.symbol
                    size: 15
                    font.weight: Font.Medium
                    color: card.tint
                }
            }
            Item { Layout.fillWidth: true }
            SymbolIcon {
                name: "arrow.right"
                size: 11
                font.weight: Font.DemiBold
                color: card.lit ? card.tint : Theme.palette.textTertiary
                transform: Translate {
                    x: card.lit ? 3 : 0
                    Behavior on x { NumberAnimation { duration: card.motion; easing.type: Easing.OutQuad } }
                }
            }
        }
        PlainText {
            Layout.fillWidth: true
            text: card.title
            font: Theme.type.bodyStrong
            color: Theme.palette.textPrimary
        }
        PlainText {
            Layout.fillWidth: true
            text: card.detail
            font: Theme.type.caption
            color: Theme.palette.textTertiary
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true }
    }
    background: Item {
        SoftShadow {
            anchors.fill: parent
            cornerRadius: Theme.metrics.radiusLarge
            blur: 14
            offsetY: 3
            color: Theme.opacity(card.tint, card.lit ? 0.28 : 0)
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: Theme.metrics.radiusLarge
            color: Theme.palette.panel
            CardWaves {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 56
                tint: card.tint
                cornerRadius: surface.radius
                strength: card.lit ? 1.45 : 1
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.metrics.radiusLarge
            color: "transparent"
            border.width: 1
            border.color: card.lit ? Theme.opacity(card.tint, 0.55) : Theme.palette.hairline
        }
        FocusRing {
            anchors.fill: parent
            radius: Theme.metrics.radiusLarge
            visible: card.visualFocus
        }
    }
}
