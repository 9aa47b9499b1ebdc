import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// Key-value rows stacked without spacing, dividers or insets of its own.
ColumnLayout {
    spacing: 0
    Layout.fillWidth: true
}
