import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Runs
import Pindrel.ChangeCapture

// The Change Capture screen: the project's streams and the plans not followed yet, or one stream's detail;
// the start sheet over either. The model follows the engine for as long as the page is shown.
Item {
    id: root
    required property EngineHandle engine
    required property string project
    required property ScreenHost host
    property string opening: ""
    /// The stream whose detail is shown once the model holds it; kept while it is missing.
    property string openPlanID: ""
    /// The plan whose start sheet is open ("" for none).
    property string startingPlan: ""
    readonly property bool showsDetail: openPlanID !== "" && cdc.streamPlanIDs.indexOf(openPlanID) >= 0

    Component.onCompleted: {
        openPlanID = opening
        cdc.refresh()
        cdc.follow()
    }
    onOpeningChanged: if (opening !== "") openPlanID = opening

    CDCModel {
        id: cdc
        engine: root.engine
        project: root.project
    }
    PresenceCheck { id: presence }

    Flickable {
        id: scroller
        objectName: "pageScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: content
            width: scroller.width
            sourceComponent: root.showsDetail ? detailView : listView
        }
    }

    Component {
        id: listView
        StreamList {
            model: cdc
            onOpenStream: planID => root.openPlanID = planID
            onStartPlan: planID => root.startingPlan = planID
        }
    }
    Component {
        id: detailView
        StreamDetailView {
            model: cdc
            planID: root.openPlanID
            ownerCheck: presence
            onBack: root.openPlanID = ""
            onStartPlan: planID => root.startingPlan = planID
        }
    }

    SheetFrame {
        id: startPopup
        visible: root.startingPlan !== ""
        onClosed: root.startingPlan = ""
        sheet: StartCaptureSheet {
            model: cdc
            planID: root.startingPlan
            ownerCheck: presence
            onDismiss: startPopup.close()
            onSnapshotStarted: runID => {
                startPopup.close()
                root.host.openSnapshot(runID)
            }
        }
    }

    PresenceDialog { check: presence }
}
