import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Endpoints
import Pindrel.Mapping

// The mapping editor: one plan's pairing of a source and a target database, table by table and column by
// column. The header with its actions; the drift banner or the note on target tables outside the plan; the
// last error (a click clears it); the endpoint picker; then, by the model's phase, the prompt to read the
// schemas, the progress line, the grids with their notes and totals, or the failure.
// Everything it shows and changes is the mapping model it is given, through MappingPage; going back to the
// list and the DDL comparison are the host's, which handles `backRequested` and `compareRequested`.
// The page fills the area it is given and scrolls within it when that is shorter than the page; the control
// that takes the focus is brought into view.
Item {
    id: root
    required property MappingModel mapping
    readonly property alias page: page
    /// The two grids stand side by side when both fit at their natural widths.
    readonly property bool wide: content.width >= tableGrid.naturalWidth + columnGrid.naturalWidth + Theme.metrics.space6
    /// The four ends and their engines (MappingPage.compareRequested).
    signal compareRequested(var request)
    /// "All plans": back to the list of plans.
    signal backRequested()

    MappingPage {
        id: page
        mapping: root.mapping
        onCompareRequested: (request) => root.compareRequested(request)
    }

    Window.onActiveFocusItemChanged: reveal.show(Window.activeFocusItem)
    FocusReveal {
        id: reveal
        owner: root
    }

    // Given less height than this, the page scrolls within it; a host that sizes the page to it scrolls
    // the page itself.
    implicitHeight: content.implicitHeight

    Flickable {
        id: scroller
        objectName: "pageScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        // With nothing to scroll the wheel goes on to the host.
        interactive: contentHeight > height
        clip: true
        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            objectName: "pageScrollBar"
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: content
            // The bar's lane is kept whether or not it shows, so that showing it never reflows the page.
            width: scroller.width - scrollBar.implicitWidth - Theme.metrics.space3
            spacing: Theme.metrics.space6

            PageHeader {
                objectName: "pageHeader"
                Layout.fillWidth: true
                title: page.title
                subtitle: MappingWords.pageSubtitle
                SecondaryButton {
                    objectName: "allPlans"
                    text: MappingWords.allPlans
                    systemImage: "chevron.left"
                    role: StatusRole.Neutral
                    onClicked: root.backRequested()
                }
                // The help matters most while the button is disabled, so the hover is watched around it.
                Item {
                    visible: page.showsCheckSchemas
                    implicitWidth: check.implicitWidth
                    implicitHeight: check.implicitHeight
                    HoverHandler { id: checkHover }
                    ToolTip.visible: checkHover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: page.checkSchemasHelp
                    SecondaryButton {
                        id: check
                        anchors.fill: parent
                        text: MappingWords.checkSchemas
                        systemImage: "arrow.triangle.2.circlepath"
                        role: StatusRole.Neutral
                        enabled: page.checkSchemasEnabled
                        Accessible.description: page.checkSchemasHelp
                        onClicked: page.checkSchemas()
                    }
                }
                SecondaryButton {
                    visible: page.showsCompareDDL
                    text: MappingWords.compareDDL
                    systemImage: "doc.on.doc"
                    role: StatusRole.Neutral
                    onClicked: page.compareDDL()
                }
                PrimaryButton {
                    text: page.saveTitle
                    systemImage: "arrow.right"
                    placement: ActionLabel.Trailing
                    role: StatusRole.Accent
                    enabled: page.saveEnabled
                    onClicked: page.showingSave = true
                }
            }

            // A banner shown anew starts closed; one that stays keeps its state across new reports.
            Loader {
                Layout.fillWidth: true
                active: page.showsDrift
                visible: active
                function load() { active ? setSource("DriftBanner.qml", { report: page.drift }) : setSource("") }
                onActiveChanged: load()
                Component.onCompleted: load()
                onLoaded: {
                    const banner = item as DriftBanner
                    banner.report = Qt.binding(() => page.drift)
                    banner.busy = Qt.binding(() => page.busy)
                    banner.apply.connect(() => page.applyDrift())
                }
            }
            Callout {
                visible: page.unmanagedNote !== ""
                text: page.unmanagedNote
                role: StatusRole.Warn
                reportable: true
            }
            Callout {
                objectName: "errorNote"
                visible: page.hasError
                text: page.error
                role: StatusRole.Warn
                reportable: true
                TapHandler { onTapped: page.dismissError() }
            }

            EndpointPicker {
                Layout.fillWidth: true
                model: root.mapping
            }

            Panel {
                visible: page.phase === "choosingEndpoints"
                level: SurfaceLevel.Panel
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.metrics.space7
                    Layout.bottomMargin: Theme.metrics.space7
                    spacing: Theme.metrics.space5
                    PanelIcon {
                        Layout.alignment: Qt.AlignHCenter
                        systemImage: "arrow.left.arrow.right"
                        role: StatusRole.Accent
                    }
                    PlainText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: MappingWords.chooseEndsTitle
                        font: Theme.type.heading
                        color: Theme.palette.textPrimary
                        Accessible.role: Accessible.Heading
                    }
                    PlainText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: MappingWords.chooseEndsMessage
                        font: Theme.type.body
                        color: Theme.palette.textSecondary
                        wrapMode: Text.Wrap
                    }
                    PrimaryButton {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Theme.metrics.space3
                        text: MappingWords.readSchemas
                        systemImage: "arrow.right"
                        placement: ActionLabel.Trailing
                        role: StatusRole.Accent
                        enabled: page.canReadSchemas
                        onClicked: page.readSchemas()
                    }
                }
            }

            Panel {
                visible: page.phase === "discovering"
                level: SurfaceLevel.Panel
                Item {
                    Layout.fillWidth: true
                    implicitHeight: reading.implicitHeight + 2 * Theme.metrics.space6
                    Row {
                        id: reading
                        anchors.centerIn: parent
                        spacing: Theme.metrics.space4
                        MappingSpinner {
                            anchors.verticalCenter: parent.verticalCenter
                            running: page.phase === "discovering"
                            size: 13
                            accessibleName: MappingWords.readingSchemas
                        }
                        PlainText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: MappingWords.readingSchemas
                            font: Theme.type.body
                            color: Theme.palette.textSecondary
                        }
                    }
                }
            }

            EngineNotesPanel {
                visible: page.phase === "ready" && page.engineNotes.length > 0
                notes: page.engineNotes
            }

            GridLayout {
                visible: page.phase === "ready"
                Layout.fillWidth: true
                columns: root.wide ? 2 : 1
                columnSpacing: Theme.metrics.space6
                rowSpacing: Theme.metrics.space6
                TablePairGrid {
                    id: tableGrid
                    objectName: "tableGrid"
                    mapping: root.mapping
                    tools: SchemaTools {
                        mapping: root.mapping
                        onCompareRequested: (request) => root.compareRequested(request)
                    }
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    // Side by side each takes its natural width and a share of what is left; stacked, each
                    // takes the page's width and scrolls its table sideways when that is too narrow.
                    Layout.minimumWidth: root.wide ? naturalWidth : 0
                    Layout.preferredWidth: root.wide ? naturalWidth : -1
                }
                ColumnPairGrid {
                    id: columnGrid
                    objectName: "columnGrid"
                    mapping: root.mapping
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.minimumWidth: root.wide ? naturalWidth : 0
                    Layout.preferredWidth: root.wide ? naturalWidth : -1
                }
            }

            TotalsBar {
                visible: page.phase === "ready"
                figures: page.totals
                errorSentence: page.totalsError
            }

            Panel {
                visible: page.phase === "failed"
                level: SurfaceLevel.Panel
                Callout {
                    text: page.failure
                    role: StatusRole.Danger
                    reportable: true
                }
            }
        }
    }

    SavePlanSheet {
        id: saveSheet
        name: page.planName
        busy: page.busy
        error: page.hasError ? page.error : ""
        onNameEdited: (name) => page.planName = name
        onSave: page.save()
        onClosed: page.showingSave = false
    }
    Connections {
        target: page
        function onShowingSaveChanged() {
            if (page.showingSave)
                saveSheet.open()
            else
                saveSheet.close()
        }
    }

    GridConfirm {
        id: checkConfirm
        title: MappingWords.checkConfirmTitle
        message: MappingWords.checkConfirmMessage
        confirmTitle: MappingWords.checkSchemas
        onConfirmed: page.confirmCheckSchemas()
        onClosed: page.cancelCheckSchemas()
    }
    Connections {
        target: page
        function onConfirmingCheckChanged() {
            if (page.confirmingCheck)
                checkConfirm.open()
        }
    }
}
