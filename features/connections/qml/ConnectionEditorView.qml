import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Connections

// The connection editor sheet: the header with Cancel or Done, the step rail, the form on the left and
// the summary, security and action panels on the right.
Item {
    id: root
    required property ConnectionEditorModel editor
    implicitWidth: 1180
    implicitHeight: 860

    AmbientBackground { anchors.fill: parent }

    // When a call ends, its outcome (test result, notice or failure) sits under the form: keep the form
    // scrolled to its end while that outcome lays itself out, until the user scrolls.
    property bool followsOutcome: false
    Connections {
        target: root.editor
        function onBusyChanged() {
            root.followsOutcome = !root.editor.busy && (root.editor.hasProbe || root.editor.failure !== undefined
                                                        || root.editor.notice !== undefined)
            root.revealOutcome()
        }
    }
    Connections {
        target: formScroll.contentItem
        function onContentHeightChanged() { root.revealOutcome() }
        function onMovementStarted() { root.followsOutcome = false }
    }
    function revealOutcome() {
        const flick = formScroll.contentItem as Flickable
        if (root.followsOutcome)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space6

        PageHeader {
            Layout.fillWidth: true
            title: root.editor.title
            subtitle: root.editor.subtitle
            SecondaryButton {
                text: root.editor.headerButtonTitle
                role: StatusRole.Neutral
                onClicked: root.editor.finish()
            }
        }

        WizardRail {
            Layout.fillWidth: true
            steps: root.editor.railSteps
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.metrics.space6

            ScrollView {
                id: formScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                contentWidth: availableWidth
                clip: true
                ConnectionForm {
                    width: formScroll.availableWidth - Theme.metrics.space4
                    editor: root.editor
                }
            }

            ScrollView {
                id: sideScroll
                Layout.preferredWidth: 340
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                contentWidth: availableWidth
                clip: true
                EditorSidebar {
                    width: sideScroll.availableWidth
                    editor: root.editor
                }
            }
        }
    }
}
