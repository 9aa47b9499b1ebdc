import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Mapping

// The table grid's schema tools, for its `tools` slot: check the saved plan against both schemas, compare
// both sides' DDL, save either side's schema as a SQL script, and fold schema changes into the plan.
// The comparison itself is the host's: `compareRequested` carries its ends.
Row {
    id: root
    /// The editor's MappingModel.
    required property MappingModel mapping
    readonly property alias model: tools
    readonly property alias saveDialog: saveDialog
    readonly property alias confirmingDiscard: confirm.visible
    /// The four ends and both engines' wire names of the comparison to show.
    signal compareRequested(var request)

    spacing: Theme.metrics.space4

    SchemaToolsModel {
        id: tools
        mapping: root.mapping
        onCompareRequested: (request) => root.compareRequested(request)
        onConfirmingChanged: confirming ? confirm.open() : confirm.close()
    }

    function askForFile(side) {
        const request = tools.exportRequest(side)
        if (request.title === undefined)
            return
        saveDialog.side = side
        saveDialog.title = request.title
        saveDialog.selectedFile = request.location
        saveDialog.open()
    }

    SchemaToolButton {
        visible: tools.checkShown
        text: MappingWords.checkSchemas
        systemImage: "magnifyingglass"
        available: tools.checkEnabled
        help: tools.checkHelp
        onClicked: tools.checkSchemas()
    }
    SchemaToolButton {
        text: MappingWords.compareDDL
        systemImage: "arrow.left.arrow.right.square"
        available: tools.compareEnabled
        help: MappingWords.compareDDLHelp
        onClicked: tools.compareDDL()
    }
    SchemaToolButton {
        text: MappingWords.sourceDDL
        systemImage: "square.and.arrow.down"
        available: tools.exportEnabled
        help: MappingWords.sourceDDLHelp
        onClicked: root.askForFile(SchemaToolsModel.Source)
    }
    SchemaToolButton {
        text: MappingWords.targetDDL
        systemImage: "square.and.arrow.down"
        available: tools.exportEnabled
        help: MappingWords.targetDDLHelp
        onClicked: root.askForFile(SchemaToolsModel.Target)
    }
    SchemaToolButton {
        text: MappingWords.rediscover
        systemImage: "arrow.triangle.2.circlepath"
        available: tools.rediscoverEnabled
        help: tools.rediscoverHelp
        onClicked: tools.rediscover()
    }

    // Cancelling sends nothing; a chosen file starts the export.
    FileChooserDialog {
        id: saveDialog
        property int side: SchemaToolsModel.Source
        // Bound: the tools may be made before they are placed in a window.
        parentWindow: root.Window.window
        fileMode: FileChooserDialog.SaveFile
        acceptLabel: "Save"
        nameFilters: ["SQL script (*.sql)"]
        defaultSuffix: "sql"
        onAccepted: tools.exportSchema(side, selectedFile)
    }

    GridConfirm {
        id: confirm
        title: tools.confirmTitle
        message: tools.confirmMessage
        confirmTitle: tools.confirmAction
        onConfirmed: tools.confirm()
        // After `confirmed`, which follows the close: Escape, a click outside and Cancel drop the question.
        onClosed: dismissLater.start()
    }
    Timer {
        id: dismissLater
        interval: 0
        onTriggered: tools.dismiss()
    }
}
