import QtQuick
import QtQuick.Layouts
import Pindrel.Plans

// The schema change sheet's content after an apply: the results, at the top of the area.
ColumnLayout {
    id: root
    required property SchemaChangeModel model

    ApplyResultsView { Layout.fillWidth: true; model: root.model }
    Item { Layout.fillHeight: true }
}
