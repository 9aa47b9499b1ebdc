import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Plans

// Both databases' CREATE TABLE statements, table by table: the list with each table's status, the chosen
// table's two definitions side by side with differing lines marked, each side's script as a download,
// and the schema change sheet for the same two ends.
Item {
    id: root
    /// The two ends (DDLRequest::toVariant).
    required property var request
    /// The socket of the page that opened the comparison.
    required property string socketPath
    /// The comparison starts when the sheet is shown; renders and tests may hold it back.
    property bool compareOnShow: true
    readonly property alias model: ddl
    signal dismiss()

    implicitWidth: 1180
    implicitHeight: 760

    DDLModel {
        id: ddl
        socketPath: root.socketPath
        request: root.request
        onScriptReady: (label, fileName) => {
            saveDialog.label = label
            saveDialog.fileName = fileName
            saveDialog.open()
        }
    }
    Component.onCompleted: if (compareOnShow) ddl.start()

    AmbientBackground { anchors.fill: parent }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.metrics.space6
        spacing: Theme.metrics.space5

        PageHeader {
            Layout.fillWidth: true
            title: DDLWords.title
            subtitle: ddl.subtitle
            SecondaryButton {
                text: DDLWords.sourceDDL
                systemImage: "square.and.arrow.down"
                onClicked: ddl.download(root.request.sourceConnectionID, root.request.sourceDatabase, "source")
            }
            SecondaryButton {
                text: DDLWords.targetDDL
                systemImage: "square.and.arrow.down"
                onClicked: ddl.download(root.request.targetConnectionID, root.request.targetDatabase, "target")
            }
            SecondaryButton {
                text: DDLWords.schemaChanges
                systemImage: "arrow.triangle.branch"
                onClicked: changes.open()
            }
            PrimaryButton {
                text: DDLWords.done
                onClicked: root.dismiss()
            }
        }

        Callout {
            visible: ddl.error !== ""
            text: ddl.error
            role: StatusRole.Danger
            reportable: true
        }

        Panel {
            visible: ddl.loading
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.metrics.space6
                Layout.bottomMargin: Theme.metrics.space6
                spacing: Theme.metrics.space4
                WorkSpinner { running: ddl.loading; accessibleName: DDLWords.comparing }
                PlainText {
                    text: DDLWords.readingLine
                    font: Theme.type.body
                    color: Theme.palette.textSecondary
                }
            }
        }

        RowLayout {
            visible: !ddl.loading && ddl.hasReport
            Layout.fillWidth: true
            spacing: Theme.metrics.space4
            CountPill { count: ddl.identicalCount; label: DDLWords.identical; role: StatusRole.Ok; systemImage: "checkmark.circle.fill" }
            CountPill { count: ddl.differentCount; label: DDLWords.different; role: StatusRole.Warn; systemImage: "exclamationmark.triangle.fill" }
            CountPill { count: ddl.sourceOnlyCount; label: DDLWords.sourceOnly; role: StatusRole.Info; systemImage: "arrow.up.circle.fill" }
            CountPill { count: ddl.targetOnlyCount; label: DDLWords.targetOnly; role: StatusRole.Neutral; systemImage: "arrow.down.circle.fill" }
            StatusPill {
                visible: ddl.cosmeticText !== ""
                title: ddl.cosmeticText
                role: StatusRole.Neutral
                showsDot: false
            }
            Item { Layout.fillWidth: true }
            PlanCheckBox {
                title: DDLWords.hideIdentical
                checked: ddl.hideIdentical
                onToggled: checked => ddl.hideIdentical = checked
            }
        }

        Rectangle {
            visible: !ddl.loading && ddl.hasReport && ddl.dialectNote !== ""
            Layout.fillWidth: true
            implicitHeight: note.implicitHeight + 2 * Theme.metrics.space4
            radius: Theme.metrics.radiusMedium
            color: "transparent"
            border.width: Theme.metrics.hairline
            border.color: Theme.palette.borderStrong
            RowLayout {
                id: note
                anchors.fill: parent
                anchors.margins: Theme.metrics.space4
                spacing: Theme.metrics.space4
                SymbolIcon { name: "info.circle.fill"; size: 14; color: Theme.palette.info.solid }
                PlainText {
                    Layout.fillWidth: true
                    text: ddl.dialectNote
                    font: Theme.type.caption
                    color: Theme.palette.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }

        RowLayout {
            visible: !ddl.loading && ddl.hasReport
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.metrics.space5

            DDLTableList {
                Layout.preferredWidth: 340
                Layout.maximumWidth: 340
                Layout.fillWidth: false
                Layout.fillHeight: true
                model: ddl
            }
            DDLDefinitions {
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: ddl
            }
        }
        Item { Layout.fillHeight: true; visible: ddl.loading || !ddl.hasReport }
    }

    SheetPopup {
        id: changes
        preferredWidth: 1000
        preferredHeight: 660
        source: "SchemaChangeSheet.qml"
        properties: ({ request: root.request })
        onLoaded: content => {
            const sheet = content as SchemaChangeSheet
            sheet.dismiss.connect(() => changes.close())
            // Applied statements change the schemas this sheet compares: read them afresh.
            sheet.model.applyFinished.connect(() => {
                if (sheet.model.hasApplyReport)
                    ddl.refresh()
            })
        }
    }

    ScriptSaveDialog {
        id: saveDialog
        property string label
        onChosen: location => ddl.saveScript(label, location)
        onRejected: ddl.discardScript(label)
    }
}
