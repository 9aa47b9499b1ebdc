import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Plans

// The schema change sheet's content while the plan is worked out.
ColumnLayout {
    Panel {
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space6
            Layout.bottomMargin: Theme.metrics.space6
            spacing: Theme.metrics.space4
            WorkSpinner { accessibleName: SchemaChangeWords.working }
            PlainText {
                Layout.fillWidth: true
                text: SchemaChangeWords.readingLine
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
        }
    }
    Item { Layout.fillHeight: true }
}
