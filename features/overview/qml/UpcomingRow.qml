import QtQuick
import QtQuick.Layouts
import Pindrel.Overview
import Pindrel.Design

// One upcoming schedule as a glow row; any row opens the schedules section.
GlowRow {
    id: row
    required property string id
    required property string name
    required property string line
    required property string when
    help: OverviewWords.upcomingHelp
    Accessible.name: name + ", " + when
    Accessible.description: help

    RowLayout {
        width: parent.width
        spacing: Theme.metrics.space4
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 26
            implicitHeight: 26
            radius: Theme.metrics.radiusSmall
            color: Theme.palette.panelRaised
            SymbolIcon { anchors.centerIn: parent; name: "clock"; size: 12; font.weight: Font.Medium; color: Theme.palette.textSecondary }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 1
            PlainText { Layout.fillWidth: true; text: row.name; font: Theme.type.body; color: row.lit ? Theme.palette.accent.onSurface : Theme.palette.textPrimary; elide: Text.ElideRight }
            PlainText { Layout.fillWidth: true; text: row.line; font: Theme.type.caption; color: Theme.palette.textTertiary; elide: Text.ElideRight }
        }
        PlainText {
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: Theme.metrics.space4
            text: row.when
            font: Theme.type.caption
            color: Theme.palette.textTertiary
        }
    }
}
