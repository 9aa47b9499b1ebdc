import QtQuick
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
    readonly property bool showsDetail: openPlanID !== "" && Array.from(cdc.streamPlanIDs).includes(openPlanID)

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

        // Each view loads by its address with the page's model, so that it reaches the page only through
        // what it is given; the detail follows the open plan.
        Loader {
            id: content
            width: scroller.width
            function show(detail: bool) {
                if (detail)
                    setSource("StreamDetailView.qml", {
                        model: cdc,
                        planID: Qt.binding(() => root.openPlanID),
                        ownerCheck: presence
                    })
                else
                    setSource("StreamList.qml", { model: cdc })
            }
            onLoaded: {
                const list = item as StreamList
                if (list) {
                    list.openStream.connect(planID => root.openPlanID = planID)
                    list.startPlan.connect(planID => root.startingPlan = planID)
                }
                const detail = item as StreamDetailView
                if (detail) {
                    detail.back.connect(() => root.openPlanID = "")
                    detail.startPlan.connect(planID => root.startingPlan = planID)
                }
            }
            Component.onCompleted: show(root.showsDetail)
        }
    }
    onShowsDetailChanged: content.show(showsDetail)

    SheetFrame {
        id: startPopup
        visible: root.startingPlan !== ""
        onClosed: root.startingPlan = ""
        onAboutToShow: startPopup.show("StartCaptureSheet.qml", { model: cdc, planID: root.startingPlan, ownerCheck: presence })
        onLoaded: item => {
            const sheet = item as StartCaptureSheet
            sheet.dismiss.connect(() => startPopup.close())
            sheet.snapshotStarted.connect(runID => {
                startPopup.close()
                root.host.openSnapshot(runID)
            })
        }
    }

    PresenceDialog { check: presence }
}
