pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Shell
import Pindrel.App
import Pindrel.Projects
import Pindrel.Runs

// The application's one window: the root view under the desktop's own title bar, with the menu commands.
ApplicationWindow {
    id: window
    required property RootModel root
    required property EngineHealth monitor
    /// The engine client the screens' models are built with.
    required property EngineHandle engine
    required property AppearanceChoices appearance
    required property ProjectStore projects
    required property AppCommands commands
    required property Updater updater
    /// Lets error callouts offer "Contact support".
    required property ProblemReporter problemReporter

    title: "Pindrel"
    width: 1440
    height: 940
    minimumWidth: 1100
    minimumHeight: 720
    visible: true
    Environment.problemReporter: problemReporter
    color: Theme.palette.canvas

    palette.window: Theme.palette.canvas
    palette.windowText: Theme.palette.textPrimary
    palette.base: Theme.palette.panelSunken
    palette.alternateBase: Theme.palette.panel
    palette.text: Theme.palette.textPrimary
    palette.button: Theme.palette.panelRaised
    palette.buttonText: Theme.palette.textPrimary
    palette.highlight: Theme.palette.accent.base
    palette.highlightedText: Theme.palette.accent.onFill
    palette.light: Theme.palette.panelRaised
    palette.mid: Theme.palette.border
    palette.dark: Theme.palette.borderStrong
    palette.toolTipBase: Theme.palette.panelRaised
    palette.toolTipText: Theme.palette.textPrimary
    palette.placeholderText: Theme.palette.textTertiary

    menuBar: MenuBar {
        Accessible.name: "Menu bar"
        background: Rectangle {
            color: Theme.palette.panel
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.palette.hairline
            }
        }
        LazyMenu {
            title: "Pindrel"
            items: Component {
                MenuItems {
                    MenuItem {
                        text: window.commands.aboutItem
                        onTriggered: about.open()
                    }
                    MenuItem {
                        text: "Check for Updates\u2026"
                        enabled: window.commands.canCheckForUpdates
                        onTriggered: window.commands.checkForUpdates()
                    }
                    MenuSeparator {}
                    MenuItem {
                        text: "Quit Pindrel"
                        onTriggered: window.close()
                    }
                }
            }
        }
        LazyMenu {
            title: "Help"
            items: Component {
                MenuItems {
                    MenuItem {
                        text: "Pindrel Help"
                        onTriggered: window.commands.openHelp()
                    }
                    MenuItem {
                        text: "Contact Support\u2026"
                        onTriggered: window.commands.contactSupport()
                    }
                }
            }
        }
    }

    AppRoot {
        anchors.fill: parent
        model: window.root
        monitor: window.monitor
        engine: window.engine
        appearance: window.appearance
        projects: window.projects
    }

    // The updater's alerts while it waits for the engine to finish its jobs; built only while one shows, and
    // by address, so that the window's first frame loads no dialog types.
    Loader {
        readonly property bool shown: window.updater.alertShown
        function follow() {
            if (shown)
                setSource("qrc:/Pindrel/App/UpdateAlert.qml", { updater: window.updater })
            else
                setSource("")
        }
        onShownChanged: follow()
        Component.onCompleted: follow()
    }

    // A link that no web browser took says so; built only while it shows, and by address like the alerts.
    Loader {
        objectName: "openFailure"
        readonly property bool shown: window.commands.openFailure !== ""
        function follow() {
            if (shown)
                setSource("qrc:/Pindrel/App/OpenFailureDialog.qml", { commands: window.commands })
            else
                setSource("")
        }
        onShownChanged: follow()
        Component.onCompleted: follow()
    }

    // Built on first use, not before the window's first frame.
    Loader {
        id: about
        objectName: "about"
        function open() {
            if (!item)
                setSource("qrc:/Pindrel/App/AboutDialog.qml", { commands: window.commands })
            const dialog = item as AboutDialog
            dialog.open()
        }
    }
}
