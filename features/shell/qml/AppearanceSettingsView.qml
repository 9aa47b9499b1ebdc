pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell

// The user's look: accent, light or dark, and the window background. A click applies at once.
ColumnLayout {
    id: root
    required property AppearanceChoices selection
    spacing: Theme.metrics.space6

    PageHeader {
        Layout.fillWidth: true
        title: "Appearance"
        subtitle: "How Pindrel looks while you work in it."
    }

    Panel {
        Layout.fillWidth: true
        title: "Accent"
        subtitle: "Re-tints every surface, not just the controls."
        systemImage: "paintpalette"
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            Repeater {
                model: root.selection.accents
                delegate: SelectableCard {
                    id: accentCard
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    title: modelData.title
                    isSelected: root.selection.accent === modelData.value
                    onClicked: root.selection.chooseAccent(modelData.value)
                    footer: Rectangle {
                        width: parent ? parent.width : 0
                        height: 4
                        radius: 4
                        color: accentCard.modelData.tint
                    }
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: "Theme"
        systemImage: "circle.lefthalf.filled"
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            Repeater {
                model: root.selection.appearances
                delegate: SelectableCard {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    title: modelData.title
                    isSelected: root.selection.appearance === modelData.value
                    onClicked: root.selection.chooseAppearance(modelData.value)
                }
            }
        }
    }

    Panel {
        Layout.fillWidth: true
        title: "Background"
        subtitle: "Deliberately slow. This window stays open for hours."
        systemImage: "sparkles"
        GridLayout {
            Layout.fillWidth: true
            columns: 3
            columnSpacing: Theme.metrics.space5
            rowSpacing: Theme.metrics.space5
            Repeater {
                model: root.selection.ambiences
                delegate: SelectableCard {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    title: modelData.title
                    subtitle: modelData.subtitle
                    isSelected: root.selection.ambience === modelData.value
                    onClicked: root.selection.chooseAmbience(modelData.value)
                }
            }
        }
    }
}
