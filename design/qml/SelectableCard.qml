import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Pindrel.Design

// One option of a few, as a card: the picked one lights up in the accent colour. The screen says which card
// is selected and decides what a click does (`clicked`). Footer children show under the main row.
// Assistive technology reads it as a radio button, checked when selected; a click never checks it itself.
// A card of a set where any number can be picked says so: `accessibleRole: Accessible.CheckBox`.
T.RadioButton {
    id: control
    property int accessibleRole: Accessible.RadioButton
    property string title
    property string subtitle: ""
    property string systemImage: ""
    property bool isSelected: false
    property bool showsIndicator: false
    property alias footer: footerHolder.data
    readonly property bool hovering: hovered
    readonly property color fill: isSelected ? Theme.palette.accentSoft
                                             : (hovering ? Theme.palette.panelRaised : Theme.palette.panelSunken)
    readonly property color edge: isSelected ? Theme.opacity(Theme.palette.accent.base, 0.9)
                                             : (hovering ? Theme.palette.border : Theme.palette.hairline)

    checkable: false
    autoExclusive: false
    checked: isSelected
    indicator: null
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: Theme.metrics.space5
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Layout.fillWidth: true
    Accessible.name: title
    Accessible.description: subtitle

    contentItem: ColumnLayout {
        spacing: Theme.metrics.space4
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.metrics.space5
            RadioIndicator {
                visible: control.showsIndicator
                isSelected: control.isSelected
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
            }
            SymbolIcon {
                visible: control.systemImage !== ""
                name: control.systemImage
                size: 15
                font.weight: Font.Medium
                color: control.isSelected ? Theme.palette.accent.base : Theme.palette.textSecondary
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 22
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 2
                PlainText {
                    Layout.fillWidth: true
                    text: control.title
                    font: Theme.type.bodyStrong
                    color: Theme.palette.textPrimary
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
                PlainText {
                    visible: control.subtitle !== ""
                    Layout.fillWidth: true
                    text: control.subtitle
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
            }
        }
        Item {
            id: footerHolder
            visible: children.length > 0
            Layout.fillWidth: true
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
    background: Item {
        SoftShadow {
            anchors.fill: parent
            cornerRadius: Theme.metrics.radiusLarge
            blur: 14
            offsetY: 2
            color: control.isSelected ? Theme.opacity(Theme.palette.accentGlow, 0.5) : "transparent"
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.metrics.radiusLarge
            color: control.fill
            border.color: control.edge
            border.width: control.isSelected ? 1.5 : Theme.metrics.hairline
        }
        FocusRing {
            anchors.fill: parent
            radius: Theme.metrics.radiusLarge
            visible: control.visualFocus
        }
    }
}
