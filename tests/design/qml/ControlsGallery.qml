import QtQuick
import QtQuick.Layouts
import Pindrel.Design

// Every shared control in each of its states, as the render test draws them.
Item {
    id: root
    property var reporter: null
    Environment.problemReporter: reporter
    property alias hoverCard: hoverCard
    property alias hoverIcon: hoverIcon

    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }

    RowLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space7
        spacing: Theme.metrics.space7

        // Left column: status, panels, callouts.
        ColumnLayout {
            Layout.preferredWidth: 520
            Layout.fillHeight: true
            spacing: Theme.metrics.space6

            Panel {
                objectName: "statusPanel"
                title: "Status vocabulary"
                subtitle: "Dots, pills, tags and counts in every role"
                systemImage: "square.grid.2x2"
                accessory: StatusPill { title: "Live"; role: StatusRole.Ok }
                RowLayout {
                    spacing: Theme.metrics.space5
                    Repeater {
                        model: [StatusRole.Ok, StatusRole.Warn, StatusRole.Danger, StatusRole.Info,
                                StatusRole.Neutral, StatusRole.Accent]
                        StatusDot { required property int modelData; role: modelData; size: 8; haloed: true }
                    }
                    StatusDot { role: StatusRole.Ok; size: 8 }
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.metrics.space5
                    spacing: Theme.metrics.space4
                    StatusPill { title: "Succeeded"; role: StatusRole.Ok }
                    StatusPill { title: "Drift"; role: StatusRole.Warn; systemImage: "exclamationmark.triangle.fill" }
                    StatusPill { title: "Failed"; role: StatusRole.Danger }
                    StatusPill { title: "Running"; role: StatusRole.Info }
                    StatusPill { title: "Paused"; role: StatusRole.Neutral; showsDot: false }
                    StatusPill { title: "Scheduled"; role: StatusRole.Accent; systemImage: "clock.fill" }
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.metrics.space5
                    spacing: Theme.metrics.space4
                    BadgeTag { title: "PK"; role: StatusRole.Accent }
                    BadgeTag { title: "nullable"; role: StatusRole.Neutral }
                    BadgeTag { title: "DROPS"; role: StatusRole.Danger }
                    BadgeTag { title: "CDC"; role: StatusRole.Info }
                    CountPill { count: 1234; label: "changed"; role: StatusRole.Warn; systemImage: "exclamationmark.triangle.fill" }
                    CountPill { count: 0; label: "missing"; role: StatusRole.Danger; systemImage: "xmark.circle.fill" }
                    CountPill { count: 0; label: "matched"; role: StatusRole.Ok; systemImage: "checkmark.circle.fill" }
                    CountPill { count: -2; label: "delta"; role: StatusRole.Info; systemImage: "info.circle.fill" }
                }
            }

            Panel {
                title: "orders-primary"
                subtitle: "Connection"
                systemImage: "cylinder.split.1x2"
                density: PanelDensity.Compact
                accessory: IconButton { systemImage: "pencil"; help: "Edit this connection" }
                KeyValueList {
                    KeyValueRow { label: "Host"; value: "db-primary.internal:5432"; monospaced: true }
                    KeyValueRow { label: "Started"; value: "14 Dec 2026, 17:04"; systemImage: "clock.fill" }
                    KeyValueRow { label: "Status"; value: "Degraded"; valueColor: Theme.palette.warn.solid }
                }
            }

            Panel {
                subtitle: "A subtitle alone shows no header"
                level: SurfaceLevel.Sunken
                Text {
                    text: "Sunken panel without a header"
                    textFormat: Text.PlainText
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                }
            }

            Callout {
                role: StatusRole.Danger
                text: "The sync engine refused the request (HTTP 503). The target server closed the connection while the snapshot of \"orders\" was being written."
            }
            Callout { role: StatusRole.Warn; text: "Applying these differences deletes 12 rows from the target." }
            Callout { role: StatusRole.Ok; text: "Connection saved." }
            Callout { role: StatusRole.Info; text: "Change capture needs binary logging on the source." }
            Item { Layout.fillHeight: true }
        }

        // Middle column: buttons, checks, selection.
        ColumnLayout {
            Layout.preferredWidth: 400
            Layout.fillHeight: true
            spacing: Theme.metrics.space6

            Panel {
                objectName: "buttonsPanel"
                title: "Buttons"
                GridLayout {
                    columns: 3
                    rowSpacing: Theme.metrics.space5
                    columnSpacing: Theme.metrics.space5
                    PrimaryButton { text: "Start Snapshot"; systemImage: "play.fill" }
                    PrimaryButton { text: "Pressed"; down: true }
                    PrimaryButton { text: "Disabled"; enabled: false }
                    PrimaryButton { text: "Delete"; role: StatusRole.Danger; systemImage: "trash" }
                    PrimaryButton { text: "Apply"; role: StatusRole.Warn; down: true }
                    PrimaryButton { text: "Continue"; systemImage: "arrow.left.arrow.right"; placement: ActionLabel.Trailing }
                    SecondaryButton { text: "Cancel" }
                    SecondaryButton { text: "Pressed"; down: true }
                    SecondaryButton { text: "Disabled"; enabled: false }
                    SecondaryButton { text: "Stop"; role: StatusRole.Danger; systemImage: "power" }
                    SecondaryButton { text: "Pressed"; role: StatusRole.Danger; down: true }
                    SecondaryButton { text: "Retry"; role: StatusRole.Accent; systemImage: "arrow.clockwise" }
                }
                RowLayout {
                    Layout.topMargin: Theme.metrics.space5
                    spacing: Theme.metrics.space4
                    IconButton { id: hoverIcon; systemImage: "pencil"; help: "Edit this connection" }
                    IconButton { systemImage: "trash"; help: "Delete this connection" }
                    IconButton { systemImage: "gearshape"; help: "Settings"; enabled: false; opacity: 0.45 }
                }
            }

            Panel {
                title: "Connection test"
                density: PanelDensity.Compact
                CheckRow { title: "Server reachable"; detail: "db-primary.internal answered in 4 ms"; role: StatusRole.Ok }
                CheckRow { title: "Binary logging"; detail: "binlog_format is STATEMENT; change capture needs ROW"; role: StatusRole.Warn }
                CheckRow { title: "Replication privileges"; role: StatusRole.Danger }
            }

            Panel {
                objectName: "scopePanel"
                title: "Scope"
                subtitle: "What the snapshot copies"
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space4
                    SelectableCard {
                        title: "Whole database"
                        subtitle: "Every table of the source, with its rows."
                        systemImage: "cylinder.split.1x2"
                        isSelected: true
                        showsIndicator: true
                        footer: Row {
                            spacing: Theme.metrics.space5
                            FeatureChip { title: "Resumable"; role: StatusRole.Ok }
                            FeatureChip { title: "Scheduled"; role: StatusRole.Info }
                        }
                    }
                    SelectableCard {
                        id: hoverCard
                        title: "Selected tables"
                        subtitle: "Pick the tables to copy; a long subtitle wraps onto further lines and the card grows to fit it."
                        systemImage: "square.stack.3d.up"
                        showsIndicator: true
                    }
                    SelectableCard { title: "Schema only" }
                }
            }
            Item { Layout.fillHeight: true }
        }

        // Right column: progress, metrics, brand.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.metrics.space6

            Panel {
                objectName: "progressPanel"
                title: "Snapshot progress"
                systemImage: "arrow.triangle.2.circlepath"
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.metrics.space5
                    MetricStrip {
                        metrics: [{ value: "1,284", label: "rows/s" }, { value: "42", label: "tables" },
                                  { value: "3 min", label: "remaining" }]
                    }
                    ProgressBar { fraction: 0.62 }
                    ProgressBar { fraction: 0.001 }
                    ProgressBar { fraction: 0 }
                    ProgressBar { fraction: 0.8; role: StatusRole.Info }
                    ProgressBar { fraction: 0.35; role: StatusRole.Warn }
                    ProgressBar { fraction: 0.12; role: StatusRole.Danger }
                    ProgressBar { fraction: 1.7; role: StatusRole.Ok }
                    MetricStrip { metrics: [{ value: "0", label: "errors" }] }
                    MetricStrip { metrics: [] }
                }
            }
            Panel {
                title: "Brand"
                RowLayout {
                    spacing: Theme.metrics.space7
                    BrandLogo { Layout.preferredWidth: 150; Layout.preferredHeight: 150 * 167 / 225 }
                    BrandMark { height: 48 }
                    BrandMark { height: 24 }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
