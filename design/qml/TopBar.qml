import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// The bar above the screens: the search capsule centred in the free width, the engine's state with the
// next scheduled run, and an optional trailing view. It draws no background of its own.
Item {
    id: root
    property string search
    property string prompt
    property engineState engine
    /// A text, or undefined for none.
    property var nextRun
    property Component trailing: null
    /// Every edit of the field, as it happens.
    signal searchEdited(string text)

    implicitHeight: 46
    height: 46

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.metrics.space6
        anchors.rightMargin: Theme.metrics.space6
        spacing: Theme.metrics.space6

        // The search capsule, centred in the width the engine indicator and trailing view leave.
        Item {
            id: searchSpace
            Layout.fillWidth: true
            Layout.fillHeight: true
            Item {
                anchors.centerIn: parent
                width: Math.min(440, searchSpace.width)
                height: 30
                FloatingGlass { anchors.fill: parent; radius: 15 }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.metrics.space5
                    anchors.rightMargin: Theme.metrics.space5
                    spacing: Theme.metrics.space4
                    SymbolIcon {
                        name: "magnifyingglass"
                        size: 11
                        color: Theme.palette.textTertiary
                    }
                    TextField {
                        id: field
                        Layout.fillWidth: true
                        text: root.search
                        placeholderText: root.prompt
                        placeholderTextColor: Theme.palette.textTertiary
                        color: Theme.palette.textPrimary
                        selectionColor: Theme.palette.accentSoft
                        font: Theme.type.body
                        background: null
                        leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
                        verticalAlignment: TextInput.AlignVCenter
                        onTextEdited: root.searchEdited(text)
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.prompt
                    }
                    Rectangle {
                        implicitWidth: hint.implicitWidth + 10
                        implicitHeight: hint.implicitHeight + 4
                        radius: 4
                        color: Theme.palette.panelSunken
                        Text {
                            id: hint
                            anchors.centerIn: parent
                            text: ChromeText.searchHint
                            font: Theme.type.monoSmall
                            color: Theme.palette.textTertiary
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }

        // The engine indicator.
        RowLayout {
            spacing: Theme.metrics.space4
            StatusDot {
                role: root.engine.role
                size: 7
                haloed: root.engine.haloed
            }
            Column {
                Text {
                    text: root.engine.topBarLabel
                    font: Theme.type.micro
                    color: Theme.palette.textPrimary
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    visible: root.nextRun !== undefined && root.nextRun !== null
                    text: visible ? root.nextRun : ""
                    font: Theme.type.caption
                    color: Theme.palette.textTertiary
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Loader {
            sourceComponent: root.trailing
            visible: item !== null
        }
    }
}
