pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.ChangeCapture

// The stream's history: the level filter, then one row per event in the engine's order, or the empty note.
ColumnLayout {
    id: root
    required property StreamDetail detail
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.metrics.space5
        spacing: Theme.metrics.space4
        Repeater {
            model: ChangeCaptureWords.levels
            delegate: SecondaryButton {
                required property string modelData
                required property int index
                text: modelData
                opacity: root.detail.levelIndex === index ? 1 : 0.55
                Accessible.name: ChangeCaptureWords.showLevel(modelData)
                readonly property bool accessibleChecked: root.detail.levelIndex === index
                Accessible.checkable: true
                Accessible.checked: root.detail.levelIndex === index
                onClicked: root.detail.chooseLevel(index)
            }
        }
        Item { Layout.fillWidth: true }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.palette.hairline
    }
    PlainText {
        Layout.fillWidth: true
        Layout.topMargin: Theme.metrics.space7
        Layout.bottomMargin: Theme.metrics.space7
        visible: root.detail.eventRows.count === 0
        horizontalAlignment: Text.AlignHCenter
        text: ChangeCaptureWords.nothingReported
        font: Theme.type.body
        color: Theme.palette.textSecondary
    }
    ListView {
        id: events
        Layout.fillWidth: true
        // The engine keeps a stream's newest 2000 events: a screenful shows at once and the rest scroll, and
        // only the rows in view are built.
        Layout.preferredHeight: Math.min(contentHeight, 14 * Theme.metrics.rowHeight)
        interactive: contentHeight > height
        clip: true
        reuseItems: true
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        model: root.detail.eventRows
        ScrollBar.vertical: ScrollBar { visible: events.interactive }
        delegate: ColumnLayout {
            id: event
            required property string time
            required property string levelTitle
            required property int levelRole
            required property bool levelDot
            required property string type
            required property string message
            width: events.width
            spacing: 0
            Accessible.role: Accessible.Row
            Accessible.name: ChangeCaptureWords.eventName(time, levelTitle, type, message)
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.metrics.space5
                Layout.rightMargin: Theme.metrics.space5
                Layout.topMargin: Theme.metrics.space3
                Layout.bottomMargin: Theme.metrics.space3
                spacing: Theme.metrics.space5
                PlainText {
                    Layout.preferredWidth: 130
                    Layout.alignment: Qt.AlignTop
                    text: event.time
                    font: Theme.type.monoSmall
                    color: Theme.palette.textTertiary
                }
                Item {
                    Layout.preferredWidth: 80
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: pill.implicitHeight
                    StatusPill {
                        id: pill
                        title: event.levelTitle
                        role: event.levelRole
                        showsDot: event.levelDot
                    }
                }
                PlainText {
                    Layout.preferredWidth: 170
                    Layout.alignment: Qt.AlignTop
                    text: event.type
                    font: Theme.type.monoSmall
                    color: Theme.palette.textSecondary
                    elide: Text.ElideRight
                }
                PlainText {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: event.message
                    font: Theme.type.body
                    color: Theme.palette.textPrimary
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.palette.hairline
                opacity: 0.5
            }
        }
    }
}
