import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Pindrel.Design

// A callout's "Contact support" link, in its own file so that a callout that offers none makes none of it;
// the callout sets `owner` once loaded.
T.AbstractButton {
    id: link
    property Callout owner: null
    objectName: "supportLink"
    text: ViewRules.supportLinkTitle
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: contentItem.implicitWidth
    implicitHeight: contentItem.implicitHeight
    contentItem: Text {
        text: link.text
        textFormat: Text.PlainText
        font: Theme.type.caption
        color: Theme.palette.accent.base
        Rectangle {
            visible: link.hovered || link.visualFocus
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.metrics.hairline
            color: Theme.palette.accent.base
        }
    }
    Accessible.name: text
    Accessible.description: ViewRules.supportLinkHelp
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: ViewRules.supportLinkHelp
    onClicked: if (link.owner?.reporter) link.owner.reporter.report(link.owner.text)
}
