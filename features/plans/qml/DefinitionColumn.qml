pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// One side's definition: the engine over its numbered lines; a line that differs has the warn tint.
ColumnLayout {
    id: root
    property var side: ({})
    property var lines: []
    readonly property var warn: Theme.statusColors(StatusRole.Warn, Theme.palette)
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.metrics.space6
        Layout.rightMargin: Theme.metrics.space6
        Layout.topMargin: Theme.metrics.space4
        Layout.bottomMargin: Theme.metrics.space4
        spacing: Theme.metrics.space3
        SymbolIcon { name: root.side.symbol ?? ""; size: 10; color: Theme.palette.textTertiary }
        Eyebrow { text: root.side.title ?? "" }
        PlainText { text: DDLWords.sideSeparator; font: Theme.type.caption; color: Theme.palette.textTertiary }
        PlainText { text: root.side.engine ?? ""; font: Theme.type.caption; color: Theme.palette.textSecondary }
    }
    ScrollView {
        id: scroller
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: Theme.metrics.space5
        Layout.rightMargin: Theme.metrics.space5
        Layout.bottomMargin: Theme.metrics.space5
        clip: true
        Column {
            Repeater {
                model: root.lines
                delegate: Rectangle {
                    id: lineRow
                    required property var modelData
                    width: Math.max(scroller.availableWidth, line.implicitWidth + 26 + Theme.metrics.space4 * 2)
                    height: line.implicitHeight + 2
                    color: lineRow.modelData.differs ? root.warn.soft : "transparent"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: DDLWords.lineName(lineRow.modelData.number, lineRow.modelData.text, lineRow.modelData.differs)
                    Row {
                        y: 1
                        spacing: Theme.metrics.space4
                        PlainText {
                            width: 26
                            horizontalAlignment: Text.AlignRight
                            text: lineRow.modelData.number
                            font: Theme.type.monoSmall
                            color: Theme.palette.textTertiary
                            Accessible.ignored: true
                        }
                        TextEdit {
                            id: line
                            readOnly: true
                            selectByMouse: true
                            textFormat: TextEdit.PlainText
                            text: lineRow.modelData.text
                            font: Theme.type.monoSmall
                            color: lineRow.modelData.differs ? root.warn.onSoft : Theme.palette.textSecondary
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
