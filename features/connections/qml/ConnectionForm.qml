pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections

// The editor's left column: the connection details, then the test result and the notices.
ColumnLayout {
    id: root
    required property ConnectionEditorModel editor
    spacing: Theme.metrics.space6

    Panel {
        Layout.fillWidth: true
        title: EditorWords.detailsTitle
        subtitle: EditorWords.detailsSubtitle
        systemImage: "1.square"

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space6

            Labelled {
                Layout.fillWidth: true
                title: EditorWords.roleTitle
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space5
                    Repeater {
                        model: root.editor.roleCards
                        delegate: SelectableCard {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            title: modelData.title
                            subtitle: modelData.subtitle
                            systemImage: modelData.symbol
                            isSelected: modelData.selected
                            onClicked: root.editor.chooseRole(index)
                        }
                    }
                }
            }

            Labelled {
                Layout.fillWidth: true
                title: EditorWords.kindTitle
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space5
                    Repeater {
                        model: root.editor.kindCards
                        delegate: SelectableCard {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            title: modelData.title
                            subtitle: modelData.subtitle
                            systemImage: modelData.symbol
                            isSelected: modelData.selected
                            onClicked: root.editor.chooseKind(index)
                        }
                    }
                }
            }

            Labelled {
                Layout.fillWidth: true
                title: EditorWords.engineTitle
                Callout {
                    Layout.fillWidth: true
                    visible: root.editor.engineWarning !== undefined
                    text: root.editor.engineWarning ?? ""
                    role: StatusRole.Warn
                    reportable: true
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space5
                    Repeater {
                        model: root.editor.familyCards
                        delegate: SelectableCard {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            title: modelData.title
                            isSelected: modelData.selected
                            onClicked: root.editor.chooseFamily(index)
                        }
                    }
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 3
                    columnSpacing: Theme.metrics.space5
                    rowSpacing: Theme.metrics.space5
                    Repeater {
                        model: root.editor.versionCards
                        delegate: SelectableCard {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: 10
                            title: modelData.title
                            subtitle: modelData.subtitle
                            isSelected: modelData.selected
                            onClicked: root.editor.select(modelData.value)
                        }
                    }
                    // Fillers keep three equal columns when a family has fewer versions.
                    Repeater {
                        model: (3 - root.editor.versionCards.length % 3) % 3
                        delegate: Item {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: 10
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                FormField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    label: EditorWords.nameLabel
                    PindrelTextField {
                        width: parent.width
                        prompt: EditorWords.namePrompt
                        text: root.editor.name
                        onTextEdited: root.editor.name = text
                    }
                }
                FormField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    label: EditorWords.hostLabel
                    PindrelTextField {
                        width: parent.width
                        prompt: EditorWords.hostPrompt
                        monospaced: true
                        text: root.editor.host
                        onTextEdited: root.editor.host = text
                    }
                }
                FormField {
                    Layout.preferredWidth: 100
                    Layout.alignment: Qt.AlignTop
                    label: EditorWords.portLabel
                    PindrelTextField {
                        width: parent.width
                        prompt: EditorWords.portPrompt
                        monospaced: true
                        text: root.editor.portText
                        onTextEdited: root.editor.portText = text
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.metrics.space5
                FormField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    label: EditorWords.userLabel
                    PindrelTextField {
                        width: parent.width
                        prompt: EditorWords.userPrompt
                        monospaced: true
                        text: root.editor.username
                        onTextEdited: root.editor.username = text
                    }
                }
                FormField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.alignment: Qt.AlignTop
                    label: EditorWords.passwordLabel
                    hint: root.editor.passwordHint
                    PasswordField {
                        width: parent.width
                        editor: root.editor
                    }
                }
            }

            Callout {
                Layout.fillWidth: true
                visible: root.editor.willDropStoredPassword
                text: EditorWords.droppedPasswordWarning
                role: StatusRole.Warn
                reportable: true
            }

            FormField {
                Layout.fillWidth: true
                label: EditorWords.databaseLabel
                hint: EditorWords.optionalHint
                PindrelTextField {
                    width: parent.width
                    prompt: EditorWords.databasePrompt
                    monospaced: true
                    text: root.editor.defaultDatabase
                    onTextEdited: root.editor.defaultDatabase = text
                }
            }

            FormField {
                Layout.fillWidth: true
                label: EditorWords.tlsLabel
                hint: EditorWords.tlsHint
                Column {
                    width: parent.width
                    spacing: Theme.metrics.space2
                    TlsPicker {
                        width: Math.min(220, parent.width)
                        model: root.editor.tlsTitles
                        currentIndex: root.editor.tlsMode
                        onActivated: index => root.editor.chooseTLS(index)
                    }
                    PlainText {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.editor.tlsDescription
                        font: Theme.type.caption
                        color: Theme.palette.textSecondary
                    }
                }
            }

            FormField {
                Layout.fillWidth: true
                label: EditorWords.notesLabel
                hint: EditorWords.optionalHint
                PindrelTextField {
                    width: parent.width
                    prompt: EditorWords.notesPrompt
                    text: root.editor.notes
                    onTextEdited: root.editor.notes = text
                }
            }
        }
    }

    ValidationPanel {
        Layout.fillWidth: true
        visible: root.editor.hasProbe
        editor: root.editor
    }

    Callout {
        Layout.fillWidth: true
        visible: root.editor.notice !== undefined
        text: root.editor.notice ?? ""
        role: StatusRole.Warn
        reportable: true
    }

    Callout {
        Layout.fillWidth: true
        visible: root.editor.failureCallout !== undefined
        text: root.editor.failureCallout ?? ""
        role: StatusRole.Danger
        reportable: true
    }
}
