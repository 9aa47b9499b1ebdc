import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

// The engine's notes on values the two engines spell differently, one row per note.
Panel {
    id: root
    /// {summary, remedy, symbol, role} per note (MappingPage.engineNotes).
    required property var notes
    title: MappingWords.crossingEngines
    subtitle: MappingWords.crossingEnginesSubtitle
    systemImage: "arrow.left.arrow.right"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space4
        Repeater {
            model: root.notes
            delegate: RowLayout {
                id: note
                required property var modelData
                Layout.fillWidth: true
                spacing: Theme.metrics.space4
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    name: note.modelData.symbol
                    size: 12
                    color: Theme.statusColors(note.modelData.role, Theme.palette).solid
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space2
                    PlainText {
                        Layout.fillWidth: true
                        text: note.modelData.summary
                        font: Theme.type.body
                        color: Theme.palette.textPrimary
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        visible: note.modelData.remedy !== ""
                        Layout.fillWidth: true
                        spacing: Theme.metrics.space3
                        SymbolIcon {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 1
                            name: "wrench.and.screwdriver"
                            size: 10
                            color: Theme.palette.textTertiary
                        }
                        PlainText {
                            Layout.fillWidth: true
                            text: note.modelData.remedy
                            font: Theme.type.caption
                            color: Theme.palette.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
