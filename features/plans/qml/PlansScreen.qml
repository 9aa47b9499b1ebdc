import QtQuick
import Pindrel.Design
import Pindrel.Mapping
import Pindrel.Plans
import Pindrel.Runs

// The Plans section: the list of the project's plans or the mapping editor, as the coordinator's route
// says, and the DDL comparison the editor asks for. Built anew for each project, so a switch drops
// everything, unsaved editor state included.
Item {
    id: root
    required property EngineHandle engine
    /// The active project's id.
    required property string project
    readonly property alias coordinator: plansCoordinator
    /// The two ends the DDL comparison sheet compares (DDLRequest's map); null while it is not shown.
    property var ddlRequest: null

    /// Shows the DDL comparison sheet for `request`: each request gets a sheet and a comparison of its own.
    function compare(request) {
        ddlSheet.close()
        ddlRequest = request
    }

    PlansCoordinator {
        id: plansCoordinator
        engine: root.engine
        project: root.project
    }

    // The window's screen area sizes itself to the page shown.
    implicitHeight: page.implicitHeight
    implicitWidth: page.implicitWidth

    Loader {
        id: page
        anchors.fill: parent
        readonly property bool editing: plansCoordinator.route === "editor"
        function load() {
            if (editing)
                setSource("qrc:/Pindrel/Mapping/MappingEditorPage.qml", { mapping: plansCoordinator.mapping })
            else
                setSource("PlansListPage.qml", { coordinator: plansCoordinator, engine: root.engine })
        }
        onEditingChanged: load()
        Component.onCompleted: load()
        onLoaded: {
            const editor = item as MappingEditorPage
            if (!editor)
                return
            // The editor follows the coordinator's current model, as it is replaced.
            editor.mapping = Qt.binding(() => plansCoordinator.mapping)
            editor.backRequested.connect(() => plansCoordinator.backToList())
            editor.compareRequested.connect(request => root.compare(request))
        }
    }

    SheetPopup {
        id: ddlSheet
        visible: root.ddlRequest !== null
        preferredWidth: 1180
        preferredHeight: 760
        onClosed: root.ddlRequest = null
        source: "DDLCompareSheet.qml"
        // Set as it opens: a binding could still hold the previous request when the content is made.
        onAboutToShow: properties = { request: root.ddlRequest, socketPath: plansCoordinator.socketPath }
        onLoaded: content => (content as DDLCompareSheet).dismiss.connect(() => ddlSheet.close())
    }
}
