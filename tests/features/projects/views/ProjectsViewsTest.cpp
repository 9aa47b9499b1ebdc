// The switcher, the projects screen, their sheets and the no-project placeholder drawn offscreen, light
// and dark, to <build>/projects-renders; checks that the views log no warning and that every control and
// text reaches assistive technology under the name a user sees.
#include "features/projects/screen/ProjectsScreenModel.h"
#include "features/projects/switcher/ProjectSwitcherModel.h"
#include "features/projects/text/ProjectsWords.h"
#include "design/env/Environment.h"
#include "design/env/ProblemReporter.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gmock/gmock.h>

// A statically linked QML plugin needs this explicit reference. Without it the linker may drop the
// plugin, and "import Pindrel.Projects" would fail at run time.
Q_IMPORT_QML_PLUGIN(Pindrel_ProjectsPlugin)

namespace pindrel::test {
namespace {

// The sidebar with the switcher at its head, and the projects screen beside it, as the window lays them out.
const QByteArray windowQml = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Projects
Item {
    id: root
    required property var store
    AmbientBackground { anchors.fill: parent }
    Sidebar {
        id: sidebar
        height: parent.height
        header: ProjectSwitcher { objectName: "switcher"; store: root.store }
    }
    ProjectsView {
        objectName: "screen"
        x: sidebar.width + 24
        y: 24
        width: parent.width - x - 24
        store: root.store
    }
}
)";

// Takes the loading state as a plain property, so both forms of the placeholder can be drawn
// without a store.
const QByteArray placeholderQml = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Projects
Item {
    property bool loading
    AmbientBackground { anchors.fill: parent }
    NoProjectSelected { x: 24; y: 24; width: parent.width - 48; loading: parent.loading }
}
)";

// A project with the counts the table shows. The two numbers after the status are connections and
// plans, which decide whether a row can be deleted; the third is runs.
DaemonProject listed(std::string id, std::string name, std::string status, int connections, int plans, int runs,
                     std::optional<int> openedAt = std::nullopt)
{
    auto p = project(std::move(id), openedAt, std::move(status));
    p.name = std::move(name);
    p.connections = connections;
    p.plans = plans;
    p.runs = runs;
    return p;
}

// Shows the real QML over the fixture's store. Tests drive it by mouse or through the models
// behind the items, and call pump() after a step so that the scene catches up.
class ProjectsViews : public StoreFixture {
protected:
    void SetUp() override
    {
        AccessibleTree::activate();
        // Keeps transitions from being caught halfway in a render.
        fixture.theme().setReduceMotion(true);
        // The rows cover the cases the tests need. "wh" has the latest open time, 50, and so
        // becomes active; "bi" is archived; "sc" has no connections or plans and can be deleted;
        // "an" has a very long name, an empty status and connections that block its deletion.
        fake.setProjects({listed("wh", "Data Warehouse", "active", 4, 7, 128, 50),
                          listed("bi", "Billing (2019 archive)", "archived", 0, 0, 12, 40),
                          listed("sc", "Scratch", "active", 0, 0, 0),
                          listed("an", "Analytics \u2014 customer events and long-running attribution models", "", 3,
                                 2, 40, 10)});
        // Loading before the scene exists means that its first frame already has projects to show.
        load();
        root = fixture.load(windowQml, {1240, 720}, {{"store", QVariant::fromValue<QObject*>(store.get())}});
        ASSERT_TRUE(root);
        fixture.window().show();
        // The model belongs to the QML item, so it is fetched from the loaded scene and not built
        // here.
        screen = qobject_cast<ProjectsScreenModel*>(root->findChild<QQuickItem*>("screen")->property("model").value<QObject*>());
        ASSERT_TRUE(screen);
        // The screen loads on show.
        ASSERT_TRUE(waitUntil([&] { return !store->loading(); }));
        pump();
    }

    // Several rounds, because handling one event can post the next. Deferred deletes are sent
    // explicitly since processEvents() does not handle them here, and closed sheets or replaced
    // items would otherwise linger in the scene.
    void pump()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void look(Appearance appearance)
    {
        fixture.theme().setSystemAppearance(appearance);
        pump();
    }
    static QString name(Appearance appearance) { return appearance == Appearance::dark ? "dark" : "light"; }
    void render(const QString& file)
    {
        pump();
        saveRender(fixture.grab(), file);
    }
    QQuickItem* switcherControl() { return root->findChild<QQuickItem*>("switcherControl"); }
    // Looked up on each call through root, so it follows root when a test loads the window again.
    ProjectSwitcherModel* switcher()
    {
        return qobject_cast<ProjectSwitcherModel*>(root->findChild<QQuickItem*>("switcher")->property("model").value<QObject*>());
    }
    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        fixture.click(item);
        pump();
    }
    /// Types into the open sheet, submits it and waits for its answer.
    void attempt(ProjectNameSheet* sheet, const QString& name)
    {
        // The tests use this with scripted refusals, which leave the sheet open, so the pointer
        // can still be read while waiting for busy to end.
        sheet->setName(name);
        sheet->submit();
        ASSERT_TRUE(waitUntil([&] { return !sheet->busy(); }));
        pump();
    }

    // Declared before the fixture, so it is built earlier and destroyed later than the scene and
    // can catch warnings from its loading and teardown too.
    WarningRecorder warnings;
    QmlFixture fixture;
    QQuickItem* root = nullptr;
    ProjectsScreenModel* screen = nullptr;
};

TEST_F(ProjectsViews, AClickOnADisabledDeleteReachesNothingBeneathIt)
{
    // The delete button of a row that is not active and cannot be deleted (it holds connections).
    QQuickItem* disabled = nullptr;
    QQuickItem* itsRow = nullptr;
    // Of the four rows only "an" fits: "wh" is active, while "bi" and "sc" hold no connections or
    // plans, so their delete buttons are enabled.
    for (QQuickItem* button : descendants(root)) {
        if (button->objectName() != QLatin1String("deleteButton"))
            continue;
        QQuickItem* row = button->parentItem();
        // The button sits at some depth inside its row. The nearest ancestor with an isActive
        // property is taken as the row, and a button without such an ancestor is passed over.
        while (row && !row->property("isActive").isValid())
            row = row->parentItem();
        if (row && !row->property("isActive").toBool() && !button->isEnabled() && button->isVisible()) {
            disabled = button;
            itsRow = row;
            break;
        }
    }
    ASSERT_TRUE(disabled && itsRow);
    const auto before = store->activeID();
    click(disabled);
    EXPECT_EQ(store->activeID(), before);

    // The same row elsewhere still takes the click.
    const QPointF nearStart = itsRow->mapToScene(QPointF(40, itsRow->height() / 2));
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, nearStart.toPoint());
    pump();
    EXPECT_EQ(store->activeID(), itsRow->property("projectId").toString());
}

TEST_F(ProjectsViews, FailureCalloutsOfTheScreenAndItsSheetsOfferContactSupportWithinThemselves)
{
    QStringList reported;
    ProblemReporter reporter([&](const QString& text) { reported << text; });
    // The true argument creates the attached object if the window has none yet.
    qmlAttachedPropertiesObject<Environment>(&fixture.window(), true)
        ->setProperty("problemReporter", QVariant::fromValue(&reporter));
    // Maps an item's own rectangle to scene coordinates, so that a link and a callout with
    // different parents can be compared.
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Counts the visible support links and checks that each lies inside its callout. The pump and
    // the grab come first because positions are final only once a frame has been laid out.
    const auto checkLinks = [&](int expected, const char* where) {
        pump();
        fixture.grab();
        int shown = 0;
        // Starts at the window's content item and not at root, so that items placed outside the
        // loaded scene are counted too.
        for (QQuickItem* link : descendants(fixture.window().contentItem())) {
            if (link->objectName() != QLatin1String("supportLink") || !link->isVisible())
                continue;
            ++shown;
            QQuickItem* callout = link->parentItem();
            // Qt adds a generated suffix to the class name of a QML type, so only the beginning
            // can be compared.
            while (callout && !QByteArray(callout->metaObject()->className()).startsWith("Callout"))
                callout = callout->parentItem();
            // Ends only the lambda, and before the callout is used below.
            ASSERT_TRUE(callout) << where;
            EXPECT_TRUE(sceneRect(callout).contains(sceneRect(link))) << where << ": the link draws outside its callout";
        }
        EXPECT_EQ(shown, expected) << where;
    };

    fake.script("POST /v1/projects", 409, apiError("conflict", "A project named Marketing already exists."));
    screen->newProject();
    attempt(screen->createSheet(), QStringLiteral("Marketing"));
    // Two links: one in the sheet and one on the screen behind it, which keeps its own callout
    // after the sheet is gone.
    checkLinks(2, "new project");
    render("new-sheet-failed-with-support");
    screen->createSheet()->cancel();
    pump();

    // Scripts the rename of "wh" alone; the wildcard route for other projects is not replaced.
    fake.script("PUT /v1/projects/wh", 409, apiError("conflict", "A project named Scratch already exists."));
    screen->rename(QStringLiteral("wh"));
    attempt(screen->renameSheet(), QStringLiteral("Scratch"));
    // Two again and not three: the earlier create failure does not leave an extra callout on the
    // screen.
    checkLinks(2, "rename");
    screen->renameSheet()->cancel();
    pump();
    // The sheet took its link with it, so only the screen's own remains.
    checkLinks(1, "screen");
    render("screen-failed-with-support");
}

TEST_F(ProjectsViews, ScreenAndOpenSwitcherInLightAndDark)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        look(appearance);
        render("screen-" + name(appearance));
        click(switcherControl());
        ASSERT_TRUE(switcher()->showingList());
        render("switcher-open-" + name(appearance));
        // A click outside closes the list and reaches nothing behind it.
        const auto sent = fake.sent().size();
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(900, 400));
        pump();
        EXPECT_FALSE(switcher()->showingList());
        EXPECT_EQ(fake.sent().size(), sent);
    }
    // A long active name is cut at the end; the chevron keeps its place.
    select("an");
    render("switcher-long-name-dark");
    // Checked once at the end, which covers the scene's loading in SetUp as well as both
    // appearances.
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The window's first frame builds no list that does not show: the switcher's list comes with its first opening
// and is the same list when it opens again.
TEST_F(ProjectsViews, TheSwitchersListIsBuiltWhenItFirstOpens)
{
    EXPECT_EQ(root->findChild<QObject*>("switcherPopover"), nullptr);
    click(switcherControl());
    ASSERT_TRUE(switcher()->showingList());
    QObject* list = root->findChild<QObject*>("switcherPopover");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->property("visible").toBool());
    // Closed through the model instead of a click, and the popover has to follow.
    switcher()->toggleList();
    pump();
    EXPECT_FALSE(list->property("visible").toBool());
    click(switcherControl());
    // The same object as before: closing hides the list and does not destroy it, so reopening does
    // not build it again.
    EXPECT_EQ(root->findChild<QObject*>("switcherPopover"), list);
    EXPECT_TRUE(list->property("visible").toBool());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ProjectsViews, SheetsIdleBusyAndFailedInLightAndDark)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        look(appearance);
        const QString suffix = name(appearance);

        screen->newProject();
        screen->createSheet()->setName(QStringLiteral("Marketing"));
        render("new-sheet-idle-" + suffix);
        // The 400 ms delay holds the sheet in its busy state long enough for the render below. An
        // instant reply could end that state before the frame is grabbed.
        fake.script("POST /v1/projects", ScriptedReply{FakeEngine::reply(409, apiError("conflict", "x")), AfterReply::Close, true,
                                                       std::chrono::milliseconds(400)});
        screen->createSheet()->submit();
        render("new-sheet-busy-" + suffix);
        ASSERT_TRUE(waitUntil([&] { return !screen->createSheet()->busy(); }));
        // Replaces the delayed reply with an immediate one carrying a readable message, and the
        // same sheet is submitted a second time to get the picture of the failure.
        fake.script("POST /v1/projects", 409, apiError("conflict", "A project named Marketing already exists."));
        attempt(screen->createSheet(), QStringLiteral("Marketing"));
        render("new-sheet-failed-" + suffix);
        screen->createSheet()->cancel();
        pump();

        screen->rename(QStringLiteral("wh"));
        render("rename-sheet-idle-" + suffix);
        // The same delay as for the new-project sheet, so the busy rename can be drawn.
        fake.script("PUT /v1/projects/wh", ScriptedReply{FakeEngine::reply(409, apiError("conflict", "x")), AfterReply::Close,
                                                         true, std::chrono::milliseconds(400)});
        screen->renameSheet()->setName(QStringLiteral("Warehouse (EU)"));
        screen->renameSheet()->submit();
        render("rename-sheet-busy-" + suffix);
        ASSERT_TRUE(waitUntil([&] { return !screen->renameSheet()->busy(); }));
        fake.script("PUT /v1/projects/wh", 409, apiError("conflict", ""));
        attempt(screen->renameSheet(), QStringLiteral("Warehouse (EU)"));
        render("rename-sheet-failed-" + suffix);
        screen->renameSheet()->cancel();
        pump();

        // "sc" has no connections or plans, so the screen offers to delete it. The question is
        // cancelled, which leaves the project in place for the second appearance.
        screen->askDelete(QStringLiteral("sc"));
        render("delete-confirmation-" + suffix);
        screen->cancelDelete();
        pump();
        // Takes the scripted refusals away, so the dark round starts from the same routes as the
        // light one.
        fake.unscript("POST /v1/projects");
        fake.unscript("PUT /v1/projects/wh");
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ProjectsViews, EmptyScreenAndThePlaceholderInLightAndDark)
{
    // Changes only the engine's list; the screen still shows the old projects until the load
    // inside the loop.
    fake.setProjects({});
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        look(appearance);
        load();
        render("screen-empty-" + name(appearance));
        for (const bool loading : {true, false}) {
            // Puts the placeholder in place of the window scene. Until the window is loaded again
            // below, root must not be used; render() works on the fixture and does not need it.
            fixture.load(placeholderQml, {900, 320}, {{"loading", loading}});
            render(QStringLiteral("no-project-%1-%2").arg(loading ? "loading" : "prompt", name(appearance)));
        }
        // Brings back the window for the next round's empty screen. The screen pointer from SetUp
        // is not renewed, so this test must not use it after the first placeholder.
        root = fixture.load(windowQml, {1240, 720}, {{"store", QVariant::fromValue<QObject*>(store.get())}});
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ProjectsViews, EveryControlAndTextIsNamedAsShown)
{
    using R = QAccessible::Role;
    // Rows compose their spoken names once a screen reader listens.
    QAccessible::setActive(false);
    ScreenReaderListening listening;
    pump();
    {
        // Each tree is read in its own block after a pump or a wait, so every state of the window
        // is checked against a fresh one.
        const AccessibleTree tree(fixture.window());
        // The sentence about connections or plans is expected as a button's name: a delete button
        // that is disabled speaks its reason instead of "Delete", which the deletable rows keep.
        const std::pair<R, QString> named[] = {
            {R::Button, "Data Warehouse"},
            {R::Heading, "Projects"},
            {R::StaticText, "Each project keeps its own connections, plans and run history."},
            {R::Button, "Refresh"},
            {R::Button, "New Project"},
            {R::ColumnHeader, "PROJECT"},
            {R::ColumnHeader, "STATUS"},
            {R::Button, "Rename"},
            {R::Button, "Archive"},
            {R::Button, "Bring back"},
            {R::Button, "Delete"},
            {R::Button, QString::fromUtf8("Holds connections or plans \u2014 archive it instead")},
            {R::StaticText, "Archived"},
        };
        for (const auto& [role, text] : named)
            EXPECT_TRUE(tree.contains(role, text)) << text.toStdString() << "\n" << tree.dump();
    }
    click(switcherControl());
    // The list builds its rows when the popover is first laid out for a frame, not on the click itself.
    ASSERT_TRUE(waitUntil([&] { return AccessibleTree(fixture.window()).contains(R::Button, "Scratch"); }));
    {
        const AccessibleTree tree(fixture.window());
        for (const char* item : {"Data Warehouse", "Scratch", "New Project\u2026", "Manage Projects\u2026"})
            EXPECT_TRUE(tree.contains(R::Button, QString::fromUtf8(item))) << item << "\n" << tree.dump();
        // Looks through the whole window, so the projects screen behind the list must not offer
        // the archived project as a button under this name either.
        EXPECT_FALSE(tree.contains(R::Button, "Billing (2019 archive)")) << "archived projects are not offered";
    }
    // Opened through the model; this also closes the list, so the tree read next is that of the
    // sheet over the window.
    switcher()->newProject();
    pump();
    {
        const AccessibleTree tree(fixture.window());
        for (const auto& [role, text] : {std::pair<R, QString>{R::Dialog, "New Project"}, {R::EditableText, "Name"},
                                         {R::Button, "Cancel"}, {R::Button, "Create Project"}})
            EXPECT_TRUE(tree.contains(role, text)) << text.toStdString() << "\n" << tree.dump();
    }
    // Closes the sheet before the scene it belongs to is replaced.
    switcher()->sheet()->cancel();
    fixture.load(placeholderQml, {900, 320}, {{"loading", false}});
    pump();
    {
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(R::Heading, "No project selected")) << tree.dump();
        // Compared with the shared wording function and not a copy, so a change to the body text
        // needs no change here, unlike the heading and the button.
        EXPECT_TRUE(tree.contains(R::StaticText, ProjectsWords::noProjectBody())) << tree.dump();
        EXPECT_TRUE(tree.contains(R::Button, "Manage Projects")) << tree.dump();
    }
}

} // namespace
} // namespace pindrel::test
