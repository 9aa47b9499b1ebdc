import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell

// A message box in a status role's colours with the role's own symbol; a reportable one offers
// "Contact support" when its owner takes the request.
Item {
    id: root
    property string text
    property int role: StatusRole.Warn
    property bool reportable: false
    /// Whoever shows the callout handles `contactSupport`.
    property bool offersSupport: false
    signal contactSupport(string text)
    readonly property var colors: Theme.statusColors(role, Theme.palette)
    implicitHeight: row.implicitHeight + 2 * Theme.metrics.space5
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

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
            name: "exclamationmark.triangle.fill"
            size: 13
            color: root.colors.solid
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space3
            Text {
                Layout.fillWidth: true
                text: root.text
                font: Theme.type.body
                color: Theme.palette.textPrimary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                visible: root.reportable && root.offersSupport
                text: "Contact support"
                font: Theme.type.caption
                color: root.colors.onSoft
                textFormat: Text.PlainText
                Accessible.role: Accessible.Link
                Accessible.name: text
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.contactSupport(root.text)
                }
            }
        }
    }
}
