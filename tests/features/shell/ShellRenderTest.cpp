// Draws the window's root view offscreen with a fake monitor: every sidebar selection, every banner and
// the appearance screen in light and dark, to <build>/shell-renders, and checks that the views log no
// warning and that the banners' buttons reach the monitor.
#include "FakeMonitor.h"

#include "client/core/EngineHandle.h"
#include "design/env/SystemAppearance.h"
#include "design/env/ThemeProvider.h"
#include "design/env/ThemeSettings.h"
#include "features/projects/store/ProjectStore.h"
#include "features/shell/appearance/AppearanceChoices.h"
#include "features/shell/root/RootModel.h"

#include "features/shell/root/ScreenModules.h"
#include "features/shell/root/SidebarTable.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QTest>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>


using namespace pindrel;
using namespace pindrel::test;

namespace {

// Loads the real root view once per test and drives it from the C++ side: a test changes the fake
// monitor's fields or the root model, calls update() where the monitor changed, grabs the window
// so the view catches up, and then looks for texts and items in it. Clicks travel the other way,
// from the drawn item to the monitor's list of calls or to the models. The fixture's objects are
// shared by all steps of a test but made anew for the next test. Some tests also save pictures.
const char* const kStartedEmpty = "The state file /home/dba/.local/share/org.pindrel.desktop/engine-state.db could not "
                                  "be used (file is not a database), so the engine starts with an empty state. The "
                                  "file is kept aside as engine-state.db.unreadable-20260301T101500Z.";

// A project source under the test's control. It starts with "default" active and not loading, so
// project screens show without any setup, and load() does nothing, so the state changes only
// through set().
class AlwaysProject : public ProjectSource {
public:
    std::optional<QString> activeID() const override { return active; }
    bool loading() const override { return loadingNow; }
    void load() override {}
    // Both fields are written before the signal goes out, so a listener that reads them in
    // response sees the new pair and not a mix.
    void set(std::optional<QString> id, bool loading)
    {
        active = std::move(id);
        loadingNow = loading;
        emit changed();
    }

    std::optional<QString> active = QStringLiteral("default");
    bool loadingNow = false;
};

// The order of the members matters: they are made from top to bottom and destroyed in reverse. The
// warning recorder comes first and so outlives the view, dir precedes the settings files inside
// it, and the objects given to the view precede the fixture that holds the window. Moving fixture
// up would let those objects die while the view still refers to them.
struct ShellWindow : ::testing::Test {
    WarningRecorder warnings;
    QTemporaryDir dir;
    // Settings live in the temporary folder, so a run neither reads nor changes the user's own
    // choices.
    QSettings store{dir.filePath("settings.ini"), QSettings::IniFormat};
    ThemeSettings settings{store};
    SystemAppearance system;
    AlwaysProject projects;
    // The last argument takes a URL and does nothing with it here.
    RootModel root{&projects, QStringLiteral("v0.1.0 (Build 42)"), [](const QUrl&) {}};
    AppearanceChoices appearance{settings};
    FakeMonitor monitor;
    // No engine answers here: screens show their engine-down states.
    EngineHandle engineHandle{DaemonClient(std::string("/nonexistent/pindrel-render.sock"), std::chrono::seconds(1))};
    ProjectStore projectStore{engineHandle.client(),
                              std::make_shared<QSettings>(dir.filePath("projects.ini"), QSettings::IniFormat)};
    QmlFixture fixture;
    QQuickWindow& window = fixture.window();
    QQuickItem* view = nullptr;

    // The theme is bound before the view is loaded, so the first bindings already see the test's
    // settings. Reduced motion is set for the same moment. A fatal failure here keeps the test
    // body from running, so tests may use view without checking it.
    void SetUp() override
    {
        fixture.theme().bind(&settings, &system);
        fixture.theme().setReduceMotion(true);
        view = fixture.load("import QtQuick\nimport Pindrel.Shell\nAppRoot {}\n", QSize(1440, 940),
                            {{"model", QVariant::fromValue(&root)},
                             {"monitor", QVariant::fromValue<QObject*>(&monitor)},
                             {"engine", QVariant::fromValue<QObject*>(&engineHandle)},
                             {"appearance", QVariant::fromValue(&appearance)},
                             {"projects", QVariant::fromValue<QObject*>(&projectStore)}});
        ASSERT_TRUE(view);
        window.show();
    }

    QImage grab() { return fixture.settledGrab(); }

    void save(const QString& name) { saveRender(grab(), name); }

    QStringList recordedWarnings() const { return warnings.warnings(); }

    QQuickItem* findText(const QString& text) { return findVisibleText(window.contentItem(), text); }

    // Null is accepted and reported as a failure, which lets callers pass the result of a search
    // straight in. The assertion leaves only this helper, so the calling test goes on. The closing
    // grab lets the view take in the click before the caller looks at it.
    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        fixture.click(item);
        grab();
    }
};

} // namespace

TEST_F(ShellWindow, EverySelectionInLightAndDark)
{
    // A running engine with two jobs fills the engine card, so the pictures show it with content.
    monitor.shown.state = EngineState::running(2);
    monitor.shown.working = {"Copying orders from db-primary (42%)", "Comparing customers"};
    monitor.update();
    for (const char* look : {"light", "dark"}) {
        appearance.chooseAppearance(look);
        for (const NavSection& section : root.sections())
            for (const NavItem& item : section.items) {
                // Names the picture after item and look, for example root-plans-dark, so no
                // selection overwrites another.
                root.setSelection(item.id);
                save(QStringLiteral("root-%1-%2").arg(item.id, look));
            }
    }
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(ShellWindow, AppearanceScreenInEveryAccentAndBackground)
{
    // Each accent and background is chosen while the appearance screen is open, so the change has
    // to reach a view that is already drawn.
    root.setSelection("appearance");
    appearance.chooseAppearance("dark");
    appearance.chooseAccent("emerald");
    appearance.chooseAmbience("nebula");
    save("appearance-emerald-nebula-dark");
    appearance.chooseAppearance("light");
    appearance.chooseAccent("amber");
    appearance.chooseAmbience("grid");
    save("appearance-amber-grid-light");
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(ShellWindow, EachBannerInLightAndDark)
{
    // A case sets only the fields that differ from a fresh monitor. The loop below supplies the
    // rest.
    struct Banner { const char* name; std::function<void(FakeMonitor&)> set; };
    const Banner banners[] = {
        {"engine-down", [](FakeMonitor& m) { m.shown.state = EngineState::unreachable(); m.shown.version = "\u2014"; }},
        {"engine-down-failed", [](FakeMonitor& m) {
             m.shown.state = EngineState::unreachable();
             m.shown.startFailure = "The sync engine exited immediately: pindreld: another engine holds the socket "
                              "/home/dba/.local/share/org.pindrel.desktop/pindreld.sock\nRemove the stale socket "
                              "or stop the other engine, then start again.";
         }},
        {"engine-starting", [](FakeMonitor& m) { m.shown.state = EngineState::unreachable(); m.shown.starting = true; }},
        {"stale-restart-app", [](FakeMonitor& m) {
             m.shown.staleEngine = "Pindrel was updated while the engine kept running. The engine that answers is "
                             "0.9.3; this build ships 0.9.4.";
             m.shown.appWasReplaced = true;
             m.shown.engineCanRestart = true;
         }},
        {"stale-restart-engine", [](FakeMonitor& m) {
             m.shown.staleEngine = "The engine that answers (0.9.1) is not the one shipped with this build (0.9.4).";
             m.shown.engineCanRestart = true;
         }},
        {"unattended-offer", [](FakeMonitor& m) {
             m.shown.unattendedGap = "Schedules and change capture stop when you quit Pindrel.";
         }},
        {"unattended-failed", [](FakeMonitor& m) {
             m.shown.unattendedGap = "Schedules and change capture stop when you quit Pindrel.";
             m.shown.unattendedFailure = "The login agent was installed but the engine did not start within 15 seconds.";
         }},
        {"unattended-busy", [](FakeMonitor& m) {
             m.shown.unattendedGap = "Schedules and change capture stop when you quit Pindrel.";
             m.shown.turningOnUnattended = true;
         }},
        {"development-key-store", [](FakeMonitor& m) { m.shown.usingDevelopmentKeyStore = true; }},
        {"started-empty", [](FakeMonitor& m) { m.shown.engineNotice = kStartedEmpty; }},
    };
    for (const char* look : {"light", "dark"}) {
        appearance.chooseAppearance(look);
        for (const auto& banner : banners) {
            // The view is bound to one monitor for the whole test, so its fields are put back one
            // by one from a fresh one instead of replacing the object. Otherwise the start failure
            // of one case would still be set in the next. A new case that sets a field not listed
            // here needs that field added.
            FakeMonitor fresh;
            monitor.shown.state = fresh.shown.state;
            monitor.shown.version = fresh.shown.version;
            monitor.shown.startFailure = fresh.shown.startFailure;
            monitor.shown.starting = fresh.shown.starting;
            monitor.shown.usingDevelopmentKeyStore = fresh.shown.usingDevelopmentKeyStore;
            monitor.shown.unattendedGap = fresh.shown.unattendedGap;
            monitor.shown.unattendedFailure = fresh.shown.unattendedFailure;
            monitor.shown.turningOnUnattended = fresh.shown.turningOnUnattended;
            monitor.shown.staleEngine = fresh.shown.staleEngine;
            monitor.shown.engineNotice = fresh.shown.engineNotice;
            monitor.shown.appWasReplaced = fresh.shown.appWasReplaced;
            monitor.shown.engineCanRestart = fresh.shown.engineCanRestart;
            banner.set(monitor);
            // One report after the reset and the case's own changes, so the view is not told of
            // the state in between.
            monitor.update();
            save(QStringLiteral("banner-%1-%2").arg(banner.name, look));
        }
    }
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(ShellWindow, AnEngineThatStartedEmptyIsToldAndAStaleEngineFirst)
{
    monitor.shown.engineNotice = kStartedEmpty;
    monitor.update();
    grab();
    EXPECT_TRUE(findText(kStartedEmpty));
    // The notice stays set on purpose: both texts are now present, and the stale engine must win
    // the one banner.
    monitor.shown.staleEngine = "An older engine answers.";
    monitor.update();
    grab();
    EXPECT_TRUE(findText("An older engine answers."));
    EXPECT_FALSE(findText(kStartedEmpty));
}

// The engine-down banner's second line is the start failure as it stands, an empty one too.
TEST_F(ShellWindow, TheEngineDownBannersSecondLineIsTheStartFailureVerbatim)
{
    for (const char* failure : {"state folder is locked", ""}) {
        SCOPED_TRACE(failure);
        monitor.shown.state = EngineState::unreachable();
        monitor.shown.startFailure = QString::fromUtf8(failure);
        monitor.update();
        grab();
        QQuickItem* title = findText("Pindrel's sync engine is not running.");
        ASSERT_TRUE(title);
        // The lines are found by position, as the title's siblings, because an empty second line
        // can't be searched for by its text. Another item in that column would break the count of
        // two.
        const QList<QQuickItem*> lines = title->parentItem()->childItems();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], title);
        EXPECT_EQ(lines[1]->property("text").toString(), QString::fromUtf8(failure));
    }
}

TEST_F(ShellWindow, BannerButtonsReachTheMonitor)
{
    monitor.shown.state = EngineState::unreachable();
    monitor.update();
    grab();
    click(findText("Start Engine"));
    // The list of calls is not cleared during the test, so the later comparison still begins with
    // "start".
    EXPECT_EQ(monitor.calls, QStringList{"start"});

    // Leaves the unreachable state first, since the engine-down banner would otherwise hide the
    // offer.
    monitor.shown.state = EngineState::idle();
    monitor.shown.unattendedGap = "Schedules stop when you quit Pindrel.";
    monitor.update();
    grab();
    click(findText("Start the engine at login"));
    click(findText("Not now"));
    click(findText("Don't ask again"));
    EXPECT_EQ(monitor.calls, (QStringList{"start", "turnOnUnattended", "snooze", "decline"}));

    // An empty QVariant takes the offer away, so the stale engine is the only reason left for a
    // banner.
    monitor.shown.unattendedGap = QVariant();
    monitor.shown.staleEngine = "An older engine answers.";
    monitor.shown.engineCanRestart = true;
    monitor.update();
    grab();
    // The pointer is kept for the checks after the click, so the same button must survive both the
    // call and its end.
    QQuickItem* restart = findText("Restart the engine");
    click(restart);
    EXPECT_EQ(monitor.calls.last(), "restartEngine");
    grab();
    EXPECT_FALSE(restart->isEnabled()); // until the restart returns
    // The fake only records the call, so the test itself sends the signal that ends the restart.
    emit monitor.restartEngineFinished();
    grab();
    EXPECT_TRUE(restart->isEnabled());
}

TEST_F(ShellWindow, SidebarClicksSelectAndAppearanceCardsStore)
{
    grab();
    // The label's parent is the row that takes the click. When the text is not found, null goes to
    // click(), which reports it instead of crashing on parentItem().
    click(findText("Reconcile") ? findText("Reconcile")->parentItem() : nullptr);
    EXPECT_EQ(root.selection(), "reconciliations");
    root.setSelection("appearance");
    grab();
    // The card is two levels above its label. Its title is "Blueprint", but the value stored is
    // "grid".
    click(findText("Blueprint") ? findText("Blueprint")->parentItem()->parentItem() : nullptr);
    EXPECT_EQ(appearance.ambience(), "grid");
}

TEST_F(ShellWindow, ProjectScreensWithoutAnActiveProjectLeadToTheProjectsScreen)
{
    root.setSelection("plans");
    // No active project while loading is still under way: the screen must wait and not offer the
    // button yet, since a project may still turn up.
    projects.set(std::nullopt, true);
    save("root-no-project-loading");
    EXPECT_TRUE(findText("Loading projects\u2026"));
    EXPECT_FALSE(findText("Manage Projects"));

    // Loading has ended with nothing active, so the way to the projects screen is now offered.
    projects.set(std::nullopt, false);
    save("root-no-project");
    click(findText("Manage Projects"));
    EXPECT_EQ(root.selection(), "projects");
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// Each report of the monitor re-reads the banner's rule; a banner that stays is kept, not built anew.
TEST_F(ShellWindow, ABannerThatStaysIsNotRebuiltOnEachReport)
{
    monitor.shown.state = EngineState::unreachable();
    monitor.update();
    grab();
    QQuickItem* first = findText("Start Engine");
    ASSERT_TRUE(first);
    monitor.shown.startFailure = "pindreld: exited with status 1";
    monitor.update();
    grab();
    // Compares item identity, not text: a rebuilt banner would show the same label on a different
    // item.
    EXPECT_EQ(findText("Start Engine"), first);
}

TEST_F(ShellWindow, EveryPageOfTheScreenTableCompilesAndShowsWithoutWarnings)
{
    for (const ScreenPage& page : screenPages()) {
        // Warnings pile up over the whole test, so the count taken here lets each page answer only
        // for those it adds.
        const qsizetype before = recordedWarnings().size();
        // Compiling the page on its own gives the error text of a page that fails, which showing
        // it through the root would not put in this message.
        QQmlComponent component(&fixture.engine(), page.address());
        EXPECT_TRUE(component.isReady()) << page.screen.toStdString() << " (" << page.address().toString().toStdString()
                                         << "): " << component.errorString().toStdString();
        root.setSelection(page.screen);
        grab();
        // Ties the table to the root: selecting a page's screen must lead to that page's own
        // address. Project screens get there because "default" is active.
        EXPECT_EQ(root.screenPage(), page.address()) << page.screen.toStdString();
        const QStringList warned = recordedWarnings().mid(before);
        EXPECT_TRUE(warned.isEmpty()) << page.screen.toStdString() << " warned:\n"
                                      << warned.join(u'\n').toStdString();
    }
}

TEST_F(ShellWindow, NoEngineBannerBeforeTheFirstPollHasEnded)
{
    monitor.shown.state = EngineState::unreachable();
    monitor.shown.stateKnown = false;
    monitor.update();
    grab();
    // Found by object name, because a hidden banner has no visible text to search for.
    auto* slot = view->findChild<QQuickItem*>(QStringLiteral("bannerSlot"));
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->isVisible());
    monitor.shown.stateKnown = true;
    monitor.update();
    grab();
    EXPECT_TRUE(slot->isVisible());
}

TEST_F(ShellWindow, AtTheSmallestWindowEverySidebarItemCanBeScrolledToAndNoneLiesUnderTheEngineCard)
{
    // Window and view are sized separately, so both must change for the layout to be that of a
    // 1100 by 720 window.
    window.resize(1100, 720);
    view->setSize(QSizeF(1100, 720));
    monitor.shown.state = EngineState::running(2);
    monitor.shown.working = {"Copying orders from db-primary (42%)", "Comparing customers"};
    monitor.update();
    grab();

    std::vector<QQuickItem*> rows;
    QQuickItem* card = nullptr;
    QQuickItem* scroll = nullptr;
    // Walks the visual tree depth first. The card is matched by the start of its class name
    // because QML adds a suffix to the names of types written in QML. Only the first scroll view
    // met is kept, so one further on, such as a page's own, does not replace it.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        const QByteArray type = item->metaObject()->className();
        if (item->inherits("pindrel::NavRow"))
            rows.push_back(item);
        if (type.startsWith("EngineStatusCard"))
            card = item;
        if (item->inherits("QQuickScrollView") && !scroll)
            scroll = item;
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(window.contentItem());
    // The expected number comes from the sidebar table, so a new item needs no change here.
    size_t items = 0;
    for (const NavSection& section : sidebarSections())
        items += static_cast<size_t>(section.items.size());
    ASSERT_EQ(rows.size(), items);
    ASSERT_TRUE(card);
    ASSERT_TRUE(scroll);
    auto* flickable = scroll->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(flickable && flickable->inherits("QQuickFlickable"));
    // Brings everything into window coordinates, where rectangles of items with different parents
    // can be compared.
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const QRectF viewport = sceneRect(flickable);
    const QRectF cardRect = sceneRect(card);
    // y grows downwards, so the list ends above the card when its bottom is not greater than the
    // card's top.
    EXPECT_LE(viewport.bottom(), cardRect.top()) << "the list runs under the engine card";
    EXPECT_LE(cardRect.bottom(), 720);

    // The list is taller than its room here: something shows that it scrolls.
    const double contentHeight = flickable->property("contentHeight").toDouble();
    // If everything fitted, the scrolling checks below would prove nothing, so the test stops
    // here.
    ASSERT_GT(contentHeight, flickable->height());
    QQuickItem* bar = nullptr;
    for (QQuickItem* item : scroll->findChildren<QQuickItem*>())
        if (item->inherits("QQuickScrollBar") && item->property("orientation").toInt() == Qt::Vertical)
            bar = item;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    auto* handle = bar->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(handle);
    // A visible bar may still have a fully transparent handle, so the handle's opacity is checked
    // as well.
    EXPECT_GT(handle->opacity(), 0.0) << "no scroll bar shows at rest";

    for (QQuickItem* row : rows) {
        const QString title = row->property("item").toMap().value("title").toString();
        // Measured against the content that moves, so the position does not depend on where the
        // previous row left the scroll.
        const QRectF inContent = row->mapRectToItem(flickable->property("contentItem").value<QQuickItem*>(),
                                                    QRectF(0, 0, row->width(), row->height()));
        // Brings the row to the top of the viewport, or as near as the content's end allows. With
        // content 700 high in a viewport of 500, a row at 40 scrolls to 40, and one at 640 stops
        // at 200.
        flickable->setProperty("contentY", std::clamp(inContent.top(), 0.0, std::max(0.0, contentHeight - flickable->height())));
        grab();
        const QRectF shown = sceneRect(row);
        EXPECT_TRUE(viewport.contains(shown)) << title.toStdString() << " cannot be scrolled into view";
        EXPECT_FALSE(shown.intersects(cardRect)) << title.toStdString() << " lies under the engine card";
    }
    // Back to the top, so the picture does not depend on which row was checked last.
    flickable->setProperty("contentY", 0);
    save("root-sidebar-1100x720");
}

TEST_F(ShellWindow, ALongEngineVersionStaysInsideTheEngineCardAndIsReadInFull)
{
    window.resize(1100, 720);
    view->setSize(QSizeF(1100, 720));
    QString version = QStringLiteral("1.4.0-rc.2+build.");
    // The start has 17 characters and each round adds 10, so 19 rounds reach 207 and the cut
    // leaves exactly 200. There is no space in it, so the line can't simply wrap between words.
    while (version.size() < 200)
        version += QStringLiteral("a1b2c3d4e5");
    version.truncate(200);
    monitor.shown.version = version;
    monitor.update();
    grab();

    QQuickItem* card = nullptr;
    for (QQuickItem* item : descendants(window.contentItem()))
        if (QByteArray(item->metaObject()->className()).startsWith("EngineStatusCard"))
            card = item;
    ASSERT_TRUE(card);
    const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    EXPECT_LE(cardRect.right(), 1100);
    const QString line = QStringLiteral("engine ") + version;
    QQuickItem* versionText = nullptr;
    // The item must keep the whole line as its text. A version shortened in the string itself
    // would not be found, while one shortened only in drawing is.
    for (QQuickItem* item : descendants(card))
        if (item->property("text").toString() == line)
            versionText = item;
    ASSERT_TRUE(versionText) << "no line of the card reads the engine's version";
    // What is drawn: a line drawn past its own width shows past it too.
    const double drawnWidth = std::max(versionText->width(), versionText->property("paintedWidth").toDouble());
    const QRectF drawn = versionText->mapRectToScene(QRectF(0, 0, drawnWidth, versionText->height()));
    EXPECT_GE(drawn.left(), cardRect.left());
    EXPECT_LE(drawn.right(), cardRect.right()) << "the version runs " << drawn.right() - cardRect.right()
                                                << " px past the card";
    EXPECT_LE(drawn.bottom(), cardRect.bottom());
    // Asks what a screen reader would be given: even if the drawn line is cut to fit, its
    // accessible name must hold all of it.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(versionText);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(QAccessible::Name), line) << "the version is not read in full";
    save("root-long-engine-version-1100x720");
}
