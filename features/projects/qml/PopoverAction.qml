import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// An action at the foot of the switcher's list: an icon in the check mark's column, then the title.
T.AbstractButton {
    id: row
    property string systemImage

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.metrics.space5
    rightPadding: Theme.metrics.space5
    topPadding: Theme.metrics.space3
    bottomPadding: Theme.metrics.space3
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: RowLayout {
        spacing: Theme.metrics.space4
        SymbolIcon {
            Layout.preferredWidth: 12
            name: row.systemImage
            size: 10
            color: Theme.palette.textTertiary
        }
        Text {
            Layout.fillWidth: true
            text: row.text
            textFormat: Text.PlainText
            font: Theme.type.body
            color: Theme.palette.textPrimary
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        color: row.hovered ? Theme.palette.rowHover : "transparent"
        FocusRing {
            anchors.fill: parent
            visible: row.visualFocus
        }
    }
}
