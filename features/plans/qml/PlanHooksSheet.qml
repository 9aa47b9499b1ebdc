import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// A plan's two SQL hooks: the scripts the engine runs on the target before and after each
// reconciliation, saved together, exactly as typed.
Item {
    id: root
    required property PlanHooksModel model
    signal dismiss()

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space5

        PageHeader {
            Layout.fillWidth: true
            title: root.model.title
            subtitle: root.model.subtitle
            SecondaryButton {
                text: PlanHooksWords.cancel
                onClicked: root.dismiss()
            }
        }
        Callout {
            visible: root.model.problem !== ""
            text: root.model.problem
            role: StatusRole.Danger
            reportable: true
        }
        Callout {
            visible: root.model.savedText !== ""
            text: root.model.savedText
            role: StatusRole.Ok
        }
        Callout {
            text: root.model.info
            role: StatusRole.Info
        }
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: Theme.metrics.space4
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            contentWidth: availableWidth
            ColumnLayout {
                width: scroller.availableWidth
                spacing: Theme.metrics.space5
                Panel {
                    title: PlanHooksWords.before
                    subtitle: PlanHooksWords.beforeNote
                    systemImage: "terminal"
                    ScriptEditor {
                        Layout.fillWidth: true
                        name: PlanHooksWords.before
                        text: root.model.before
                        onEdited: text => root.model.before = text
                    }
                }
                Panel {
                    title: PlanHooksWords.after
                    subtitle: PlanHooksWords.afterNote
                    systemImage: "terminal"
                    ScriptEditor {
                        Layout.fillWidth: true
                        name: PlanHooksWords.after
                        text: root.model.after
                        onEdited: text => root.model.after = text
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            PlainText {
                text: PlanHooksWords.separatorHint
                font: Theme.type.caption
                color: Theme.palette.textSecondary
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                text: PlanHooksWords.save
                systemImage: "checkmark"
                placement: ActionLabel.Trailing
                enabled: !root.model.busy
                onClicked: root.model.save()
            }
        }
    }
}
