pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell
import Pindrel.Projects
import Pindrel.Runs

// The window's content: the ambient background, the sidebar, the top bar, at most one engine banner and
// the screen of the selected sidebar item.
Item {
    id: root
    required property RootModel model
    /// The window's engine monitor.
    required property EngineHealth monitor
    /// The engine client handed to every screen.
    required property EngineHandle engine
    required property AppearanceChoices appearance
    required property ProjectStore projects

    // No engine banner shows before the first poll has ended: until then the engine's state is not known.
    // An engine that started empty is told in the stale engine's callout, which it never shares: a stale
    // engine's words come first.
    readonly property var engineWords: monitor.staleEngine ?? monitor.engineNotice
    readonly property int banner: model.banner(monitor.stateKnown && !monitor.isReachable, engineWords, monitor.unattendedGap,
                                               monitor.usingDevelopmentKeyStore)
    function reportProblem(text) { root.model.reportProblem(text, root.monitor.version) }

    // What the root hands a screen's page, by the names the screen table gives (`RootModel.screenInputs`).
    function screenProperties(inputs) {
        const all = {
            engine: root.engine,
            project: root.model.screenProject,
            host: root.model,
            opening: root.model.screenOpening ?? "",
            monitor: root.monitor,
            store: root.projects,
            selection: root.appearance
        }
        const chosen = {}
        for (const name of inputs)
            chosen[name] = all[name]
        return chosen
    }

    AmbientBackground { anchors.fill: parent }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Sidebar {
            Layout.fillHeight: true
            Layout.preferredWidth: 208
            sections: root.model.sections
            selection: root.model.selection
            onSelected: id => root.model.selection = id
            header: ProjectSwitcher {
                store: root.projects
                onManage: root.model.manageProjects()
            }
            footer: SidebarFooter {
                monitor: root.monitor
                appVersion: root.model.appVersion
            }
        }

        // Anchored, not a column layout: a layout kept the height of the banner it first laid out when a
        // taller one replaced it.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TopBar {
                id: topBar
                anchors.left: parent.left
                anchors.right: parent.right
                search: root.model.search
                prompt: ShellWords.searchPrompt
                engine: root.monitor.state
                onSearchEdited: text => root.model.search = text
            }
            Rectangle {
                id: topRule
                anchors.top: topBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: Theme.opacity(Theme.palette.textPrimary, 0.06)
            }
            Loader {
                id: bannerSlot
                objectName: "bannerSlot"
                anchors.top: topRule.bottom
                anchors.topMargin: item ? 16 : 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                height: item ? (item as Item).implicitHeight : 0
                visible: item !== null

                // Each banner's file loads by address only when it shows, so the first frame compiles none
                // of the others. Bindings go in as Qt.binding so the banner follows the monitor as it changes.
                function show(banner) {
                    switch (banner) {
                    case Banner.EngineDown:
                        setSource("qrc:/Pindrel/Shell/EngineDownBanner.qml", { monitor: root.monitor })
                        break
                    case Banner.StaleEngine:
                        setSource("qrc:/Pindrel/Shell/StaleEngineBanner.qml", {
                            monitor: root.monitor,
                            message: Qt.binding(() => root.engineWords ?? ""),
                            offersSupport: true
                        })
                        break
                    case Banner.UnattendedOffer:
                        setSource("qrc:/Pindrel/Shell/UnattendedOfferBanner.qml", {
                            gap: Qt.binding(() => root.monitor.unattendedGap ?? ""),
                            busy: Qt.binding(() => root.monitor.turningOnUnattended),
                            failure: Qt.binding(() => root.monitor.unattendedFailure)
                        })
                        break
                    case Banner.DevelopmentKeyStore:
                        setSource("qrc:/Pindrel/Shell/DevelopmentKeyStoreBanner.qml", {})
                        break
                    default:
                        source = ""
                    }
                }
                Component.onCompleted: show(root.banner)
                Connections {
                    target: root
                    function onBannerChanged() { bannerSlot.show(root.banner) }
                }
                // The offer's answers and the stale engine's support request; the other banners have no
                // such signals.
                Connections {
                    target: bannerSlot.item
                    ignoreUnknownSignals: true
                    function onContactSupport(text) { root.reportProblem(text) }
                    function onTurnOn() { root.monitor.turnOnUnattended() }
                    function onNotNow() { root.monitor.snoozeUnattendedOffer() }
                    function onNever() { root.monitor.declineUnattendedOffer() }
                }
            }
            ScrollView {
                id: scroll
                anchors.top: bannerSlot.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                clip: true

                Item {
                    width: scroll.availableWidth
                    implicitHeight: screenColumn.implicitHeight + 48
                    ColumnLayout {
                        id: screenColumn
                        x: 24
                        y: 24
                        width: parent.width - 48
                        // A new generation discards the shown screen and builds it anew.
                        Repeater {
                            model: [root.model.screenGeneration]
                            // A screen is at least as tall as the space below the banner: screens that lay
                            // out to the space they get (tables that scroll inside) fill it; taller screens
                            // scroll here.
                            delegate: Loader {
                                id: screenSlot
                                Layout.fillWidth: true
                                Layout.minimumHeight: scroll.availableHeight - 48
                                readonly property int kind: String(root.model.screenPage) !== "" ? 0
                                    : root.model.screen === "noProject" ? 1 : 2
                                // Each kind of screen loads by address with its inputs.
                                function follow() {
                                    switch (kind) {
                                    case 0:
                                        setSource("qrc:/Pindrel/Shell/ScreenLoader.qml", {
                                            screen: root.model.screenPage,
                                            properties: root.screenProperties(root.model.screenInputs)
                                        })
                                        break
                                    case 1:
                                        setSource("qrc:/Pindrel/Projects/NoProjectSelected.qml", {
                                            loading: Qt.binding(() => root.model.projectsLoading)
                                        })
                                        break
                                    default:
                                        setSource("qrc:/Pindrel/Shell/NotBuiltYet.qml", {
                                            sectionTitle: Qt.binding(() => root.model.screenTitle)
                                        })
                                    }
                                }
                                onKindChanged: follow()
                                Component.onCompleted: follow()
                                Connections {
                                    target: screenSlot.item
                                    ignoreUnknownSignals: true
                                    function onManage() { root.model.manageProjects() }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
