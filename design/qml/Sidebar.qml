pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design

// The window's navigation column, 208 points wide: the wordmark with its accent glow, the header slot,
// the titled sections of rows, and the footer slot. It keeps no selection of its own: a row is selected
// while `selection` holds its id, and clicking a row asks for its id through `selected`.
Item {
    id: root
    /// A list of navSection values.
    property var sections: []
    property string selection
    /// Views shown under the wordmark and at the bottom, across the column; none takes no room. They are
    /// items, not components: a component written in a bound file cannot be made by a loader here.
    property Item header: null
    property Item footer: null
    signal selected(string id)

    function place(view: Item, slot: Item) {
        if (!view)
            return
        view.parent = slot
        view.width = Qt.binding(() => slot.width)
    }
    onHeaderChanged: place(header, headerSlot)
    onFooterChanged: place(footer, footerSlot.contentItem)
    Component.onCompleted: {
        place(header, headerSlot)
        place(footer, footerSlot.contentItem)
    }

    // The column's thin scroll bar, for the rows and for a footer taller than its room.
    component ColumnBar: ScrollBar {
        id: bar
        contentItem: Rectangle {
            implicitWidth: 4
            radius: 2
            color: Theme.palette.textTertiary
            opacity: bar.pressed ? 0.8 : 0.45
        }
    }

    readonly property bool flattened: Environment.pindrelFlattened
    implicitWidth: 208
    width: 208
    Accessible.role: Accessible.Pane
    Accessible.name: "Sidebar"

    // The column's fill: a translucent panel over the window's background.
    Rectangle {
        anchors.fill: parent
        color: root.flattened ? Theme.opacity(Theme.palette.panel, 0.55) : Theme.regularMaterial
    }
    Rectangle {
        anchors.fill: parent
        visible: !root.flattened
        color: Theme.opacity(Theme.palette.panel, 0.5)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: brand
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space4
            Layout.rightMargin: Theme.metrics.space4
            Layout.topMargin: Theme.metrics.space4
            Layout.bottomMargin: Theme.metrics.space6
            implicitHeight: logo.height

            // The glow: a radial fade of the accent glow, centred a little above the wordmark's middle. Painted
            // on a canvas, which Qt Quick itself has, so the window's first frame loads no shapes module.
            Canvas {
                id: glow
                readonly property real d: brand.width * 0.78
                readonly property color tint: Theme.palette.accentGlow
                width: d
                height: d
                x: brand.width * 0.5 - d / 2
                y: brand.height * 0.38 - d / 2
                opacity: 0.55
                // Light has no glow: nothing to paint until a dark look gives it colour.
                visible: tint.a > 0
                Accessible.ignored: true
                onTintChanged: requestPaint()
                onVisibleChanged: requestPaint()
                onPaint: {
                    const context = glow.getContext("2d")
                    context.reset()
                    const r = glow.width / 2
                    const fade = context.createRadialGradient(r, r, 0, r, r, r)
                    fade.addColorStop(0, glow.tint)
                    fade.addColorStop(1, "transparent")
                    context.fillStyle = fade
                    context.fillRect(0, 0, glow.width, glow.height)
                }
            }
            BrandLogo {
                id: logo
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(brand.width, 132)
                height: width / aspectRatio
            }
        }

        Item {
            id: headerSlot
            Layout.fillWidth: true
            Layout.leftMargin: Theme.metrics.space4
            Layout.rightMargin: Theme.metrics.space4
            Layout.bottomMargin: root.header ? Theme.metrics.space6 : 0
            implicitHeight: root.header ? root.header.implicitHeight : 0
            visible: root.header !== null
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: Theme.metrics.space6
            contentWidth: availableWidth
            clip: true
            // A list taller than its room keeps its bar in sight: at the smallest window the last rows are
            // below the fold, and a bar that shows only while scrolling left nothing to say so.
            ScrollBar.vertical: ColumnBar {
                parent: scroll
                x: scroll.width - width - Theme.metrics.space1
                y: scroll.topPadding
                height: scroll.availableHeight
                policy: scroll.contentHeight > scroll.availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                Accessible.name: "Sidebar scroll bar"
            }

            SidebarSections {
                width: scroll.availableWidth - 2 * Theme.metrics.space4
                x: Theme.metrics.space4
                sections: root.sections
                selection: root.selection
                onSelected: id => root.selected(id)
            }
        }

        // However long the footer grows (the engine lists every job it runs), the rows keep at least half the
        // column; the rest of the footer scrolls.
        Flickable {
            id: footerSlot
            Layout.fillWidth: true
            Layout.margins: root.footer ? Theme.metrics.space5 : 0
            Layout.topMargin: root.footer ? Theme.metrics.space6 : 0
            Layout.preferredHeight: contentHeight
            Layout.maximumHeight: root.height / 2
            contentWidth: width
            contentHeight: root.footer ? root.footer.implicitHeight : 0
            interactive: contentHeight > height
            clip: interactive
            boundsBehavior: Flickable.StopAtBounds
            visible: root.footer !== null
            ScrollBar.vertical: ColumnBar {
                policy: footerSlot.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                Accessible.name: "Sidebar footer scroll bar"
            }
        }
    }

    // The line between the sidebar and the content.
    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.palette.hairline
    }
}
