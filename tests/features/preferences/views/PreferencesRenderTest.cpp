// Draws the preferences page offscreen against a fake engine at the three widths a screen gets inside the
// window, light and dark, to <build>/preferences-renders; checks that it logs no warning and names its
// controls for screen readers.
#include "tests/features/preferences/support/MonitorDouble.h"
#include "tests/features/preferences/support/PreferencesFixture.h"

#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// The design module comes with the view fixture.
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_PreferencesPlugin)

namespace pindrel::test {
namespace {

// The page as the window places it: 24 from the sidebar's edge and the top, 24 short of the right edge.
const QByteArray windowQml = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Preferences
Item {
    id: root
    required property var engine
    required property var host
    required property var monitor
    AmbientBackground { anchors.fill: parent }
    PreferencesPage {
        objectName: "page"
        x: 24; y: 24
        width: parent.width - 48
        height: parent.height - 48
        engine: root.engine
        project: "p1"
        host: root.host
        monitor: root.monitor
    }
}
)";

// Each test calls open() to load the page with a fake engine, a host and a monitor, then works on
// the drawn items and the model behind them. named() finds what is on screen by its text, pump()
// lets pending changes land before anything is checked, and renderBoth() saves the pictures.
class PreferencesViews : public ::testing::Test {
protected:
    // Runs before open(), so reduced motion and the test's own home folder are in place when the
    // page is created and does its first load.
    void SetUp() override
    {
        AccessibleTree::activate();
        fixture.theme().setReduceMotion(true);
        qputenv("HOME", world.homePath().toUtf8());
    }
    // The environment belongs to the whole process, so the home path is put back or later tests in
    // the same program would inherit this test's folder.
    void TearDown() override { qputenv("HOME", home); }

    // May be called more than once in a test: each call replaces the handle and points root, page
    // and model at the new page, so items found before the call must not be used after it.
    void open(DaemonClient client, QSize size)
    {
        handle = std::make_unique<EngineHandle>(std::move(client));
        root = fixture.load(windowQml, size,
                            {{"engine", QVariant::fromValue<QObject*>(handle.get())},
                             {"host", QVariant::fromValue<QObject*>(&host)},
                             {"monitor", QVariant::fromValue<QObject*>(&monitor)}});
        ASSERT_TRUE(root);
        fixture.window().show();
        page = root->findChild<QQuickItem*>("page");
        ASSERT_TRUE(page);
        // The page hands its model out as a plain object property. The cast gives null for a
        // missing or different object, which the next check catches.
        model = qobject_cast<PreferencesModel*>(page->property("model").value<QObject*>());
        ASSERT_TRUE(model);
        // The page loaded on show with the shipped setup; read again inside the test's world.
        model->replaceSetup(world.setup());
        model->setOwnerCheck(&world.owner);
        // The page's own first load may also answer after the spy is attached, so the wait accepts
        // one signal or more and also requires the model to be idle.
        QSignalSpy loaded(model, &PreferencesModel::loaded);
        model->load();
        ASSERT_TRUE(waitUntil([&] { return loaded.count() >= 1 && !model->busy(); }));
        pump();
    }
    // processEvents() leaves deferred deletions alone when no event loop is running, so they are
    // sent by hand. Handling one event can post another, hence several rounds.
    void pump()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Saves two pictures per name: "agent-844" becomes "agent-844-light" and "agent-844-dark".
    // Dark comes last, so the page stays dark for whatever the test does next.
    void renderBoth(const QString& name)
    {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            fixture.theme().setSystemAppearance(appearance);
            pump();
            saveRender(fixture.settledGrab(), name + (appearance == Appearance::dark ? "-dark" : "-light"));
        }
    }
    // Matches the whole text exactly and returns the first visible item, or null. Items without a
    // text property read as empty and so never match a caption.
    QQuickItem* named(const QString& name)
    {
        for (QQuickItem* item : descendants(root))
            if (item->isVisible() && item->property("text").toString() == name)
                return item;
        return nullptr;
    }

    // Read while the fixture is constructed, which is before SetUp() overwrites the variable.
    QByteArray home = qgetenv("HOME");
    // Members are built in this order and destroyed in reverse, so the world and the warning
    // recorder exist before the view fixture and outlive it.
    PreferencesWorld world;
    WarningRecorder warnings;
    QmlFixture fixture;
    ScreenHost host;
    MonitorDouble monitor;
    std::unique_ptr<EngineHandle> handle;
    QQuickItem* root = nullptr;
    QQuickItem* page = nullptr;
    PreferencesModel* model = nullptr;
};

// page is the width of the page itself, while height is that of the window. The tests add 48 to
// the width for the two margins of 24, so 844 by 720 opens a window of 892 by 720 holding a page
// 672 high.
struct Width {
    int page;
    int height;
};
constexpr Width widths[] = {{844, 720}, {1184, 940}, {1664, 1080}};

TEST_F(PreferencesViews, UnderALoginAgentAtEveryWidth)
{
    AgentState agent = agentReport(true, true);
    agent.pid = 48213;
    agent.program = "/home/dba/.local/lib/Pindrel.app/Contents/Library/LaunchServices/pindreld";
    // The same path on both sides reports the running engine as the one that came with the app.
    agent.bundledProgram = agent.program;
    agent.programExists = true;
    world.engine.route("GET /v1/agent", 200, agent.toJson().dump());
    world.engine.route("GET /v1/exports/settings", 200,
                       exportsBody("/home/dba/Documents/Pindrel exports/long folder names get cut in the middle"));
    // Every width gets a freshly loaded page, and its pictures carry the page width, not the
    // window width, in their name.
    for (const Width w : widths) {
        open(world.engine.client(), {w.page + 48, w.height});
        renderBoth(QStringLiteral("agent-%1").arg(w.page));
    }
    // Built after the loop, so the names are checked once, on the page left open at 1664.
    AccessibleTree tree(fixture.window());
    for (const QString& button : {QStringLiteral("Turn off"), QStringLiteral("Restart"), QStringLiteral("Stop"),
                                  QStringLiteral("Show in system tray"), QStringLiteral("Choose folder\u2026"),
                                  QStringLiteral("Use the default"), QStringLiteral("Show in File Manager"),
                                  QStringLiteral("Show what it removes")})
        EXPECT_TRUE(tree.contains(QAccessible::Button, button)) << button.toStdString() << "\n" << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Heading, "Preferences")) << tree.dump();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// Covers two states in one test: an engine that answers with no login agent scripted, then a
// client whose engine is down. The second open() replaces the first page, so each caption is
// looked up on the page just loaded.
TEST_F(PreferencesViews, WithoutALoginAgentAndStopped)
{
    open(world.engine.client(), {1184 + 48, 940});
    EXPECT_TRUE(named("Start the engine at login"));
    renderBoth("open-app");
    open(downClient(world.scripts), {1184 + 48, 940});
    EXPECT_TRUE(named("Start the engine"));
    // With no engine to ask, the page must explain the gap in words instead of leaving the log's
    // place blank.
    EXPECT_TRUE(named("Where the log is comes from the engine, and it is not answering."));
    renderBoth("stopped");
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(PreferencesViews, TheDataCheckBoxTicksOnAClickAndReadsItsState)
{
    open(world.engine.client(), {1184 + 48, 940});
    // The check box belongs to the removal part, and named() skips hidden items, so that part has
    // to be showing before the lookup.
    page->setProperty("showingRemoval", true);
    pump();
    QQuickItem* checkbox = named("Also delete connections, plans, schedules and history");
    ASSERT_TRUE(checkbox);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(checkbox);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->state().disabled);
    // The first click must tick the box and the second must clear it. The state is read through
    // the accessibility interface, so this also proves that a screen reader hears the change.
    for (const bool ticked : {true, false}) {
        fixture.click(checkbox);
        pump();
        EXPECT_EQ(box->state().checked, ticked);
    }
}

// Follows one removal from start to end: the blocked check box, the confirmation, then the result.
// The order matters, because the pictures of the first two states must be taken before the removal
// runs.
TEST_F(PreferencesViews, RemovalWithExportsAtRiskTheQuestionAndTheResult)
{
    const QString state = world.folder("Pindrel");
    world.folder("Pindrel/exports");
    world.engine.route("GET /v1/config", 200, configBody(state.toStdString()));
    // The exports folder is placed inside the state folder, so deleting the data would take the
    // exports with it. That is what makes exportsAtRisk() true below.
    world.engine.route("GET /v1/exports/settings", 200, exportsBody((state + "/exports").toStdString()));
    open(world.engine.client(), {844 + 48, 1080});
    page->setProperty("showingRemoval", true);
    pump();
    ASSERT_TRUE(model->removalPanel()->exportsAtRisk());
    QQuickItem* checkbox = named("Also delete connections, plans, schedules and history");
    ASSERT_TRUE(checkbox);
    EXPECT_FALSE(checkbox->isEnabled());
    // Assistive technology reads what is drawn: a check box that is off and disabled; a press does nothing.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(checkbox);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_TRUE(box->state().disabled);
    EXPECT_FALSE(box->state().checked);
    // A click on the disabled box must leave it clear, otherwise the data could be chosen for
    // deletion while exports are at risk.
    fixture.click(checkbox);
    pump();
    EXPECT_FALSE(box->state().checked);
    EXPECT_TRUE(named("Connections, plans, schedules and history \u2014 kept"));
    renderBoth("removal-at-risk");

    QObject* panel = nullptr;
    // The panel is recognised by having a confirmation object, not by a name. The loop does not
    // stop at a hit, so the last matching item is the one used.
    for (QQuickItem* item : descendants(root))
        if (item->property("confirmation").value<QObject*>())
            panel = item;
    ASSERT_TRUE(panel);
    // The dialog is opened and closed by method name, since this test knows it only as a QObject.
    // It is opened just for the pictures; the removal below is started on the panel directly.
    QMetaObject::invokeMethod(panel->property("confirmation").value<QObject*>(), "open");
    pump();
    renderBoth("confirmation");
    QMetaObject::invokeMethod(panel->property("confirmation").value<QObject*>(), "close");

    // Attached before the removal starts, so the signal is caught even if it is sent during the
    // call itself.
    QSignalSpy finished(model, &PreferencesModel::actionFinished);
    model->removalPanel()->removePindrel(false);
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }));
    pump();
    EXPECT_TRUE(named("You can quit Pindrel now."));
    EXPECT_TRUE(monitor.held);
    renderBoth("removed");
    // Checked last, so that warnings from every state drawn above count.
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
