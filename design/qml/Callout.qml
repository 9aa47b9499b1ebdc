import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls
import Pindrel.Design

// A message box tinted by a status role. A reportable error offers "Contact support" when the window has
// a problem reporter (Environment.problemReporter); otherwise the link takes no space at all.
Item {
    id: root
    property string text
    property int role: StatusRole.Info
    /// Empty: the role's own symbol.
    property string systemImage: ""
    property bool reportable: true
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    readonly property var reporter: Environment.problemReporter
    readonly property bool showsSupportLink: ViewRules.showsSupportLink(role, reportable, reporter !== null)
    readonly property string symbol: systemImage !== "" ? systemImage : ViewRules.calloutSymbol(role)

    implicitWidth: row.implicitWidth + 2 * Theme.metrics.space5
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space5
    Layout.fillWidth: true

    // The tint lies on the panel colour rather than on whatever is behind the callout: a see-through
    // amber over the accent-tinted light canvas turns pink and reads as an error.
    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: Theme.palette.panel
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.metrics.radiusMedium
        color: root.colors.soft
        border.color: root.colors.border
        border.width: Theme.metrics.hairline
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space5

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            name: root.symbol
            size: 12
            color: root.colors.solid
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: Theme.metrics.space3
            PlainText {
                Layout.fillWidth: true
                text: root.text
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
            }
            T.AbstractButton {
                id: link
                objectName: "supportLink"
                visible: root.showsSupportLink
                text: ViewRules.supportLinkTitle
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                implicitWidth: contentItem.implicitWidth
                implicitHeight: contentItem.implicitHeight
                contentItem: Text {
                    // Measured in its first layout, as PlainText is.
                    readonly property real naturalWidth: implicitWidth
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
                onClicked: if (root.reporter) root.reporter.report(root.text)
            }
        }
    }
}
