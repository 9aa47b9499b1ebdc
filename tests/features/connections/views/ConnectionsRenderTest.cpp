// Draws the connections screen offscreen against a scripted engine: the list in each of its states and
// every step of the editor sheet, light and dark, to <build>/connections-renders; checks that the views
// log no warning and that their controls reach assistive technology under the names a user sees.
#include "features/connections/editor/ConnectionEditorModel.h"
#include "features/connections/list/ConnectionsModel.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/features/connections/support/ConnectionsFake.h"

#include "client/core/EngineHandle.h"
#include "tests/support/WaitLimit.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// The connections module is imported once for the program, in ConnectionsListLayoutTest.cpp.

namespace pindrel::test {
namespace {

// Five connections whose order and count the tests rely on: index 2 is "c3" and index 4 is "c5",
// both picked out by position in EditorSteps, while ListStates waits for a count of 5 and looks
// for "1 Unreachable", which is the hub "c4". Append new entries at the end and update those
// expectations.
std::vector<DaemonConnection> mixedList()
{
    DaemonConnection mismatch = connection("c1", "Orders primary", "10.0.1.24", 180);
    // Writes through validation without a check, so connection() has to have filled it for "c1".
    mismatch.validation->engineMismatch = "Server reports MariaDB 11.4";
    DaemonConnection pg = connection("c3", "Analytics warehouse", "pg.internal.example", 3 * 3600);
    pg.engine = "postgres_16";
    pg.engineLabel = "PostgreSQL 16";
    pg.port = 5432;
    pg.role = ConnectionRole::target;
    DaemonConnection hub = connection("c4", "Staging hub", "10.0.2.8", 2 * 3600, false);
    hub.role = ConnectionRole::hub;
    return {mismatch, connection("c2", "Orders replica", "10.0.1.25", 45), pg, hub,
            connection("c5", "Legacy CRM", "crm.example")};
}

// Member order matters. The recorder is built first and destroyed last, so it also hears warnings
// from building and tearing down the fixture. The handle is declared before the fixture and so
// outlives it, because the view holds only a raw pointer to the handle. The window reference needs
// the fixture to exist first.
struct ConnectionsScreen : ::testing::Test {
    WarningRecorder warnings;
    RouteEngine fake;
    std::unique_ptr<EngineHandle> handle;
    QmlFixture fixture;
    QQuickWindow& window = fixture.window();
    QQuickItem* view = nullptr;

    // Runs before show(), so accessibility is on and motion is reduced before any view is loaded.
    void SetUp() override
    {
        AccessibleTree::activate();
        fixture.theme().setReduceMotion(true);
    }

    // Moves the client into a handle the fixture owns, then loads the screen on it. Each test
    // calls this once, before model(). A failed assertion here leaves only this helper; the test
    // body goes on.
    void show(DaemonClient client)
    {
        handle = std::make_unique<EngineHandle>(std::move(client));
        // The handle is a required property, so it must be passed at load. The alias exposes the
        // list view to model(). With a 1440 wide window the view is 1440 - 48 = 1392 wide, leaving
        // 24 on each side.
        view = fixture.load("import QtQuick\nimport Pindrel.Design\nimport Pindrel.Connections\n"
                            "Item {\n"
                            "  required property var handle\n"
                            "  property alias screen: screen\n"
                            "  AmbientBackground { anchors.fill: parent }\n"
                            "  ConnectionsListView { id: screen; x: 24; y: 24; width: parent.width - 48; engine: handle; project: \"p1\" }\n"
                            "}\n",
                            QSize(1440, 940), {{"handle", QVariant::fromValue<QObject*>(handle.get())}});
        ASSERT_TRUE(view);
        window.show();
    }

    // Reaches the model through the root's "screen" alias and that view's "model" property. Gives
    // null if there is no model of this type yet, which is why the waits test model() before using
    // it. The view itself must already be loaded.
    ConnectionsModel* model()
    {
        auto* screen = view->property("screen").value<QObject*>();
        return qobject_cast<ConnectionsModel*>(screen->property("model").value<QObject*>());
    }

    void save(const QString& name) { saveRender(fixture.settledGrab(), name); }

    void saveBoth(const QString& name) { fixture.saveInBothLooks(name); }

    QStringList recordedWarnings() const { return warnings.warnings(); }

    // Waits for the first list to arrive. On a timeout the test is marked as failed but continues,
    // since the assertion returns only from this helper.
    void loaded()
    {
        ASSERT_TRUE(waitUntil([&] { return model() && model()->phase() == ConnectionsModel::Phase::loaded; }));
    }
};

// Takes one screen through loading, empty, checking, loaded and failed by changing what the fake
// answers between requests, so each stage starts from what the last one left.
TEST_F(ConnectionsScreen, ListStates)
{
    // The 3000 ms delay holds the loading phase open while the text is checked and both pictures
    // are taken. With an instant answer the phase could pass unseen.
    fake.route("GET /v1/connections", 200, listBody({}), std::chrono::milliseconds(3000));
    show(fake.client());
    ASSERT_TRUE(waitUntil([&] { return model() && model()->phase() == ConnectionsModel::Phase::loading; }));
    EXPECT_EQ(AccessibleTree(window).count(QString::fromUtf8("Reading connections\u2026")), 1);
    saveBoth("list-loading");
    loaded();
    saveBoth("list-empty");
    EXPECT_EQ(AccessibleTree(window).count("No connections yet"), 1);

    // The new route affects only later requests, so load() has to ask again before the count can
    // change from 0 to 5.
    routeList(fake, mixedList());
    model()->load();
    ASSERT_TRUE(waitUntil([&] { return model()->count() == 5; }));
    // The delayed refusal gives the checking state 2000 ms to be seen, then ends it with an error.
    fake.route("POST /v1/connections/c5/validate", 409, apiError("The engine is already checking this server."),
                std::chrono::milliseconds(2000));
    model()->validate("c5");
    // Read with no wait after validate(), so the row has to show the check at once. Exactly one
    // match means the other four rows do not claim to be checking.
    EXPECT_EQ(AccessibleTree(window).count(QString::fromUtf8("Checking\u2026")), 1);
    save("list-checking-light");
    // The error marks the end of the check, so the loaded pictures no longer show it in progress.
    ASSERT_TRUE(waitUntil([&] { return model()->lastError().has_value(); }));
    saveBoth("list-loaded");

    // One snapshot serves all the names below. They are expected at least once rather than exactly
    // once because row controls such as "Edit this connection" can repeat for each connection.
    const AccessibleTree tree(window);
    for (const char* name : {"Refresh", "New Connection", "Search connections", "Edit this connection",
                             "Check this server now", "Delete this connection", "Connected", "Last seen",
                             "Unreachable", "Not checked", "5 Connections", "1 Unreachable",
                             // The health's detail and an engine mismatch are read as the texts they show.
                             "never reached", "Server reports MariaDB 11.4"})
        EXPECT_GE(tree.count(QString::fromUtf8(name)), 1) << name << "\n" << tree.dump();

    // Fails a reload while five rows are already loaded: the phase must still become failed, with
    // the engine's own message shown once beside one retry control.
    fake.route("GET /v1/connections", 500, apiError("The project store could not be read."));
    model()->load();
    ASSERT_TRUE(waitUntil([&] { return model()->phase() == ConnectionsModel::Phase::failed; }));
    saveBoth("list-failed");
    EXPECT_EQ(AccessibleTree(window).count("Try again"), 1);
    EXPECT_EQ(AccessibleTree(window).count("The project store could not be read."), 1);

    // Checked last so that it covers every state drawn above.
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// Uses a client for a stopped engine instead of a route. The model reports this through
// engineDown(), apart from the failed phase that an error answer leads to.
TEST_F(ConnectionsScreen, EngineDown)
{
    show(stoppedEngine());
    ASSERT_TRUE(waitUntil([&] { return model() && model()->engineDown(); }));
    saveBoth("list-engine-down");
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// One long pass through the sheet: create with a failed probe, then a passing one, a save in
// flight, an edit that is saved but unreachable, an engine the editor does not know, and closing
// by Escape. The steps share the model and the fake, so their order matters.
TEST_F(ConnectionsScreen, EditorSteps)
{
    routeList(fake, mixedList());
    show(fake.client());
    loaded();

    model()->openCreate();
    saveBoth("editor-create-details-empty");
    ConnectionEditorModel* editor = model()->editor();
    ASSERT_TRUE(editor);

    const AccessibleTree tree(window);
    for (const char* name : {"Cancel", "Source", "Hub", "Target", "MySQL", "PostgreSQL", "MySQL 8", "Name",
                             "Host / IP Address", "Port", "Username", "Reveal", "Default Database",
                             "TLS / SSL", "Connection Notes", "Validate Connection"})
        EXPECT_GE(tree.count(QString::fromUtf8(name)), 1) << name << "\n" << tree.dump();

    // A masked field is read without its name; revealed, it carries the label.
    editor->toggleRevealPassword();
    // Lets the view react to the toggle before a fresh tree is read; the tree taken above predates
    // it.
    QCoreApplication::processEvents();
    EXPECT_GE(AccessibleTree(window).count("Password"), 1);
    // Masks the password again before the later pictures.
    editor->toggleRevealPassword();

    editor->setName("Orders primary");
    editor->setHost("10.0.1.24");
    editor->setUsername("sync");
    editor->setPassword("s3cret");
    editor->setDefaultDatabase("shop");
    editor->chooseTLS(4);
    // The request succeeds with 200 and the refusal is inside the body, so this covers a server
    // that cannot be reached rather than a failing engine.
    fake.route("POST /v1/connections/probe", 200, probeBody(check(false, "connect ECONNREFUSED 10.0.1.24:3306")));
    editor->advance();
    // Relies on advance() setting busy before it returns; otherwise this wait would pass at once.
    ASSERT_TRUE(waitUntil([&] { return !editor->busy(); }));
    saveBoth("editor-create-details-failed");

    // The check passes but carries an engine mismatch. The step asserted below shows that a
    // mismatch does not stop the editor from moving on.
    fake.route("POST /v1/connections/probe", 200,
                probeBody(check(true, std::nullopt, "The server reports MariaDB 11.4, not MySQL 8.")));
    editor->advance();
    ASSERT_TRUE(waitUntil([&] { return !editor->busy(); }));
    ASSERT_EQ(editor->step(), ConnectionEditorModel::Step::validate);
    saveBoth("editor-create-validate");

    fake.route("POST /v1/connections", 200, connectionBody(connection("c9", "Orders primary", "10.0.1.24")),
                std::chrono::milliseconds(1500));
    // Deliberately not followed by a wait: the 1500 ms delay keeps the save in flight while the
    // pictures are taken.
    editor->advance();
    saveBoth("editor-create-saving");
    model()->closeEditor();

    model()->openEdit("c3");
    // Closing the sheet ended the earlier editor, so the pointer must be fetched again after each
    // open.
    editor = model()->editor();
    ASSERT_TRUE(editor);
    editor->setHost("pg2.internal.example");
    saveBoth("editor-edit-form");

    // Index 2 is "c3", the connection being edited. The answer repeats the host typed above and
    // adds a failed check, giving a save that succeeds for a server that cannot be reached.
    DaemonConnection saved = mixedList()[2];
    saved.host = "pg2.internal.example";
    saved.validation = check(false, "no route to host");
    fake.route("PUT /v1/connections/c3", 200, connectionBody(saved));
    editor->advance();
    ASSERT_TRUE(waitUntil([&] { return !editor->busy(); }));
    saveBoth("editor-edit-saved-unreachable");
    model()->closeEditor();

    DaemonConnection unknown = mixedList()[4];
    unknown.engine = "oracle_23";
    routeList(fake, {unknown});
    model()->load();
    // A count of 1 proves the new list has replaced the five, so openEdit() below finds "c5" with
    // the changed engine.
    ASSERT_TRUE(waitUntil([&] { return model()->count() == 1; }));
    model()->openEdit("c5");
    saveBoth("editor-edit-unrecognised-engine");

    // Escape closes the sheet through the model; the next editor opens a sheet again.
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return model()->editor() == nullptr; }));
    model()->openCreate();
    QCoreApplication::processEvents();
    EXPECT_GE(AccessibleTree(window).count("Create Connection"), 1);

    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test

namespace pindrel::test {

// Walks the focus chain with Tab alone, so the button must be reachable without a mouse once a
// name and host are filled in.
TEST_F(ConnectionsScreen, TabReachesValidateConnection)
{
    routeList(fake, mixedList());
    show(fake.client());
    loaded();
    window.requestActivate();
    // Key focus belongs to the active window, so activeFocusItem() means little until this has
    // succeeded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, pindrel::test::kWaitLimitMs));
    model()->openCreate();
    ConnectionEditorModel* editor = model()->editor();
    ASSERT_TRUE(editor);
    editor->setName("Orders primary");
    editor->setHost("10.0.1.24");
    QCoreApplication::processEvents();

    QStringList visited;
    bool reached = false;
    // The limit of 60 makes a focus loop that misses the button fail instead of running for ever.
    // The visited items are printed then, with "none" wherever nothing had focus.
    for (int i = 0; i < 60 && !reached; ++i) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem* focused = window.activeFocusItem();
        const QString text = focused ? focused->property("text").toString() : QString();
        visited << (focused ? QString::fromUtf8(focused->metaObject()->className()) + ":" + text : "none");
        reached = text == QLatin1String("Validate Connection");
    }
    EXPECT_TRUE(reached) << visited.join(u'\n').toStdString();
}

} // namespace pindrel::test
