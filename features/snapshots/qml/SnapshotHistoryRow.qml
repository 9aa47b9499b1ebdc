import QtQuick
import Pindrel.Design
import Pindrel.Snapshots

// One run of the history: its cells, its state pill and the actions its state allows. A click elsewhere
// opens the run.
DataTableRow {
    id: root
    required property int index
    required property string runID
    required property string name
    required property string started
    required property string rowsCopied
    required property string tables
    required property string took
    required property string tookHelp
    required property bool interrupted
    required property string pillTitle
    required property int pillRole
    required property bool offersResume
    required property bool offersStop
    required property bool offersDelete
    required property var columnWidths
    required property SnapshotsModel snapshots
    signal rename()
    signal remove()

    height: Theme.metrics.rowHeight
    implicitHeight: Theme.metrics.rowHeight
    onActivated: root.snapshots.watch(root.runID)

    TableCellText {
        width: root.columnWidths[0]
        text: root.name
        kind: ColumnKind.Identifier
    }
    TableCellText {
        width: root.columnWidths[1]
        text: root.started
    }
    TableCellText {
        width: root.columnWidths[2]
        text: root.rowsCopied
        kind: ColumnKind.Identifier
    }
    TableCellText {
        width: root.columnWidths[3]
        text: root.tables
    }
    Item {
        width: root.columnWidths[4]
        height: parent ? parent.height : Theme.metrics.rowHeight
        Accessible.role: Accessible.StaticText
        Accessible.name: root.took
        Accessible.description: root.tookHelp
        TableCellText {
            id: tookText
            width: root.columnWidths[4] - 20
            text: root.took
        }
        // Most runs were never interrupted: the mark is made only for those that were.
        Loader {
            active: root.interrupted
            x: Math.min(Math.ceil(tookText.contentWidth) + 2, tookText.width) + Theme.metrics.space3
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: SymbolIcon { name: "pause.circle.fill"; size: 11; color: Theme.palette.warn.solid }
        }
        HoverHelp { anchors.fill: parent; help: root.tookHelp }
    }
    Item {
        width: root.columnWidths[5]
        height: parent ? parent.height : Theme.metrics.rowHeight
        StatusPill {
            anchors.verticalCenter: parent.verticalCenter
            title: root.pillTitle
            role: root.pillRole
        }
    }
    // The actions a run's state does not offer are not made at all.
    Row {
        spacing: Theme.metrics.space2
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        Loader {
            active: root.offersResume
            visible: active
            source: "SnapshotResumeAction.qml"
            onLoaded: (item as SnapshotResumeAction).row = root
        }
        Loader {
            active: root.offersStop
            visible: active
            source: "SnapshotStopAction.qml"
            onLoaded: (item as SnapshotStopAction).row = root
        }
        IconButton {
            systemImage: "pencil"
            help: SnapshotsWords.renameRun
            onClicked: root.rename()
        }
        Loader {
            active: root.offersDelete
            visible: active
            source: "SnapshotDeleteAction.qml"
            onLoaded: (item as SnapshotDeleteAction).row = root
        }
    }
}
