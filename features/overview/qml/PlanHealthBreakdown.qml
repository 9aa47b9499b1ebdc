import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Overview
import Pindrel.Design

// What a score is made of: a picker of the whole project or one plan, the score with its status, one bar
// per component and the weights of the whole project's score.
ColumnLayout {
    id: breakdown
    required property OverviewModel model
    /// OverviewModel.breakdown(focus)
    required property var shown
    required property string focusPlan
    signal chose(string planID)
    spacing: Theme.metrics.space5

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space4
        Eyebrow { text: OverviewWords.healthTitle.toUpperCase() }
        Item { Layout.fillWidth: true; Layout.minimumWidth: Theme.metrics.space4 }
        PlanPicker {
            id: picker
            objectName: "planPicker"
            model: breakdown.model.planChoices
            textRole: "name"
            valueRole: "planID"
            // Found again whenever the plans move.
            currentIndex: { breakdown.model.hasPlans; return breakdown.model.planChoiceIndex(breakdown.focusPlan); }
            onActivated: index => breakdown.chose(picker.valueAt(index))
            Accessible.name: OverviewWords.planPicker
        }
    }
    RowLayout {
        spacing: Theme.metrics.space3
        PlainText { Layout.alignment: Qt.AlignBaseline; text: breakdown.shown.score; font: Theme.type.numericLarge; color: Theme.palette.textPrimary }
        PlainText { Layout.alignment: Qt.AlignBaseline; text: OverviewWords.ofHundred; font: Theme.type.caption; color: Theme.palette.textTertiary }
        StatusPill { title: breakdown.shown.title; role: breakdown.shown.role }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.metrics.space5
        Repeater {
            model: breakdown.shown.components
            delegate: ComponentBar {
                required property var modelData
                component: modelData
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Theme.metrics.hairline
        color: Theme.palette.hairline
    }
    PlainText {
        Layout.fillWidth: true
        text: breakdown.shown.weights
        font: Theme.type.micro
        color: Theme.palette.textTertiary
        wrapMode: Text.Wrap
    }
}
