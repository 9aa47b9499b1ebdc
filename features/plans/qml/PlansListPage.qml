pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans
import Pindrel.Runs

// The plans list: header with Refresh and New Mapping, the sticky error callout, and the plans table
// (or its loading line or empty state). Reads the plans each time it is shown.
ColumnLayout {
    id: root
    required property PlansCoordinator coordinator
    required property EngineHandle engine
    /// The plan whose hooks sheet is open ("" for none).
    property string editingHooks: ""
    readonly property var columns: [
        TableKit.column({ title: PlansWords.nameColumn, width: 200, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: PlansWords.sourceColumn, width: 180, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: PlansWords.targetColumn, width: 180, narrows: true, kind: ColumnKind.Text }),
        TableKit.column({ title: PlansWords.checkedColumn, width: 190, kind: ColumnKind.Text }),
        TableKit.column({ title: "", width: 110, kind: ColumnKind.Control }),
        TableKit.column({ title: "", kind: ColumnKind.Text })
    ]
    /// The height of one plan's row.
    readonly property real rowHeight: Theme.metrics.space8 + Theme.metrics.space4
    /// The names narrow first so that the check's state and the row's buttons stay in sight; narrower still,
    /// the table scrolls sideways.
    readonly property real minimumTableWidth: TableKit.narrowest(columns, 0, Theme.metrics)
    /// What the window leaves between the table's top and its bottom edge (less the screen's margin),
    /// at least a few rows.
    readonly property real tableRoom: Math.max(header.height + 3 * rowHeight + 2,
                                               roomBelow.room - Theme.metrics.space7)
    spacing: Theme.metrics.space6

    RoomBelow {
        id: roomBelow
        item: tablePanel
    }

    Component.onCompleted: coordinator.loadPlans()

    PageHeader {
        Layout.fillWidth: true
        title: PlansWords.title
        subtitle: PlansWords.subtitle
        SecondaryButton {
            text: PlansWords.refresh
            systemImage: "arrow.clockwise"
            onClicked: root.coordinator.loadPlans()
        }
        PrimaryButton {
            text: PlansWords.newMapping
            systemImage: "plus"
            onClicked: root.coordinator.newMapping()
        }
    }

    Callout {
        visible: root.coordinator.lastError !== ""
        text: root.coordinator.lastError
        role: StatusRole.Warn
        reportable: true
        TapHandler { onTapped: root.coordinator.dismissError() }
    }

    Panel {
        visible: root.coordinator.loading && !root.coordinator.hasPlans
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.metrics.space6
            Layout.bottomMargin: Theme.metrics.space6
            spacing: Theme.metrics.space4
            WorkSpinner {
                running: parent.visible
                accessibleName: PlansWords.reading
            }
            PlainText {
                text: PlansWords.readingLine
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
        }
    }

    Panel {
        visible: !root.coordinator.loading && !root.coordinator.hasPlans
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.metrics.space8
            Layout.bottomMargin: Theme.metrics.space8
            spacing: Theme.metrics.space5
            PanelIcon {
                Layout.alignment: Qt.AlignHCenter
                systemImage: "arrow.left.arrow.right"
                role: StatusRole.Accent
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: PlansWords.emptyTitle
                font: Theme.type.heading
                color: Theme.palette.textPrimary
                Accessible.role: Accessible.Heading
            }
            PlainText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: PlansWords.emptyBody
                font: Theme.type.body
                color: Theme.palette.textSecondary
            }
            PrimaryButton {
                Layout.alignment: Qt.AlignHCenter
                text: PlansWords.newMapping
                systemImage: "plus"
                onClicked: root.coordinator.newMapping()
            }
        }
    }

    Panel {
        id: tablePanel
        visible: root.coordinator.hasPlans
        padded: false
        // The rows it needs up to the room the window leaves below it; more rows scroll inside.
        Layout.preferredHeight: Math.min(header.height + Math.max(1, root.coordinator.rows.count) * root.rowHeight + 2,
                                         root.tableRoom)
        Flickable {
            id: wide
            Layout.fillWidth: true
            Layout.preferredHeight: tablePanel.height
            // Narrow windows scroll the fixed columns sideways rather than cutting them off.
            contentWidth: Math.max(width, root.minimumTableWidth)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {}
            ColumnLayout {
                width: wide.contentWidth
                height: wide.height
                spacing: 0
                DataTableHeader {
                    id: header
                    Layout.fillWidth: true
                    columns: root.columns
                    topRadius: Theme.metrics.radiusLarge
                }
                ListView {
                    id: list
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    reuseItems: true
                    // The rows in view and the next one (for Tab), never a screenful ahead.
                    cacheBuffer: Theme.metrics.rowHeight
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.coordinator.rows
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.role: Accessible.Table
                    Accessible.name: PlansWords.tableName
                    delegate: PlanRow {
                        width: list.width
                        columnWidths: header.columnWidths
                        coordinator: root.coordinator
                        onEditHooks: id => root.editingHooks = id
                    }
                }
                RevealFocus { list: list }
            }
        }
    }

    Item { Layout.fillHeight: true }

    PlanHooksModel {
        id: hooks
        engine: root.engine
        project: root.coordinator.project
        onHooksSaved: root.coordinator.loadPlans()
    }
    SheetPopup {
        id: hooksSheet
        visible: root.editingHooks !== ""
        preferredWidth: 860
        preferredHeight: 640
        onClosed: root.editingHooks = ""
        onAboutToShow: hooks.plan = root.coordinator.hooksPlan(root.editingHooks)
        source: "PlanHooksSheet.qml"
        properties: ({ model: hooks })
        onLoaded: content => (content as PlanHooksSheet).dismiss.connect(() => hooksSheet.close())
    }
}
