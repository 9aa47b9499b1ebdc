import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// One recent run event: its symbol in the level's colour, title, detail and when.
RowLayout {
    id: row
    required property string runID
    required property string title
    required property string detail
    required property string when
    required property string symbol
    required property int role
    readonly property color tint: Theme.statusColors(role, Theme.palette).solid
    Layout.fillWidth: true
    spacing: Theme.metrics.space4
    Accessible.role: Accessible.StaticText
    Accessible.name: title + (detail !== "" ? ", " + detail : "") + ", " + when

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 26
        implicitHeight: 26
        radius: Theme.metrics.radiusSmall
        color: Theme.opacity(row.tint, 0.14)
        SymbolIcon { anchors.centerIn: parent; name: row.symbol; size: 12; font.weight: Font.Medium; color: row.tint }
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: 1
        // Wrapped whole: the outcome ends the title ("… succeeded") and must stay in sight, and the panel is
        // narrow in a small window.
        PlainText {
            Layout.fillWidth: true
            text: row.title
            font: Theme.type.body
            color: Theme.palette.textPrimary
            wrapMode: Text.Wrap
        }
        PlainText { visible: row.detail !== ""; Layout.fillWidth: true; text: row.detail; font: Theme.type.caption; color: Theme.palette.textTertiary; elide: Text.ElideRight }
    }
    PlainText {
        Layout.alignment: Qt.AlignTop
        Layout.leftMargin: Theme.metrics.space4
        text: row.when
        font: Theme.type.caption
        color: Theme.palette.textTertiary
    }
}
