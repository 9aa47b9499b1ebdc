import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// The sidebar's engine card: the state with its detail, the work in progress, the quiet note and the
// versions of the application and the engine.
Item {
    id: root
    property engineState engine
    property string version
    /// A text, or undefined when the application has no version.
    property var appVersion
    property var working: []
    property bool quiet: false

    readonly property bool hasAppVersion: appVersion !== undefined && appVersion !== null
    implicitHeight: column.implicitHeight + 2 * Theme.metrics.space5
    implicitWidth: 176
    Accessible.role: Accessible.Grouping
    Accessible.name: ChromeText.engineCardTitle

    Surface {
        anchors.fill: parent
        level: SurfaceLevel.Raised
        radius: Theme.metrics.radiusLarge
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.metrics.space5
        spacing: Theme.metrics.space3

        RowLayout {
            spacing: Theme.metrics.space4
            StatusDot {
                role: root.engine.role
                size: 7
                haloed: root.engine.haloed
            }
            PlainText {
                text: ChromeText.engineCardTitle
                font: Theme.type.bodyStrong
                color: Theme.palette.textPrimary
            }
        }
        PlainText {
            text: root.engine.cardTitle
            font: Theme.type.caption
            color: Theme.statusColors(root.engine.role, Theme.palette).onSoft
        }
        PlainText {
            visible: root.engine.detail !== ""
            text: root.engine.detail
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
        Repeater {
            model: root.working
            delegate: PlainText {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                font: Theme.type.caption
                color: Theme.palette.textSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        PlainText {
            Layout.fillWidth: true
            visible: root.quiet
            text: ChromeText.quietNote
            font: Theme.type.caption
            color: Theme.statusColors(StatusRole.Warn, Theme.palette).onSoft
            wrapMode: Text.Wrap
        }
        // A version as long as the engine makes it stays inside the card: each line is cut in its middle,
        // and is read in full and shown in full in the tip.
        Column {
            id: versions
            Layout.fillWidth: true
            spacing: 1
            Text {
                width: parent.width
                text: root.hasAppVersion ? root.appVersion : root.version
                font: Theme.type.monoSmall
                color: Theme.palette.textTertiary
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: root.hasAppVersion
                text: "engine " + root.version
                font: Theme.type.monoSmall
                color: Theme.palette.textTertiary
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            HoverHandler { id: versionsHover }
            ToolTip.visible: versionsHover.hovered
            ToolTip.delay: 600
            ToolTip.text: ChromeText.versionsTooltip(root.appVersion, root.version)
        }
    }
}
