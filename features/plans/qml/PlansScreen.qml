import QtQuick
import Pindrel.Design
import Pindrel.Plans

// The Plans section: the list of the project's plans or the mapping editor, as the coordinator's route
// says. Built anew for each project, so a switch drops everything, unsaved editor state included.
Item {
    id: root
    required property var engine
    /// The active project's id.
    required property string project
    readonly property alias coordinator: plansCoordinator

    PlansCoordinator {
        id: plansCoordinator
        engine: root.engine
        project: root.project
    }

    Loader {
        anchors.fill: parent
        sourceComponent: plansCoordinator.route === "editor" ? editorPage : listPage
    }
    Component {
        id: listPage
        PlansListPage { coordinator: plansCoordinator; engine: root.engine }
    }
    Component {
        id: editorPage
        MappingEditorPlaceholder { coordinator: plansCoordinator }
    }
}
