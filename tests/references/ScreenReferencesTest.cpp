// Every screen of the screen table in the real window, and the states a user spends time in, compared with
// the pictures kept in tests/references/pictures: at 1440x940 light and dark and at 1100x720 light, against a
// fake engine with fixed records and a fixed "now", drawn by the software renderer with no motion. One window
// is made; its screens, looks and sizes are switched inside it. A picture may differ from its reference by
// the slack antialiasing needs (ReferencePicture.h); a difference beyond it fails naming the picture and
// writes the picture drawn and its changed pixels to <build>/reference-renders/reference-differences.
#include "app/AppWindow.h"
#include "design/env/ThemeProvider.h"
#include "features/schedules/wizard/NewScheduleWizard.h"
#include "features/shell/appearance/AppearanceChoices.h"
#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/root/RootModel.h"
#include "records/runs/RunClock.h"
#include "tests/features/shell/support/FakeSupervision.h"
#include "tests/menubar/TrayUnderTest.h"
#include "tests/references/ReferenceEngine.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ReferencePicture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/view/WindowActions.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

const QString kReferences = QStringLiteral(PINDREL_REFERENCES_DIR);

/// The visible texts that say a screen is still waiting for the engine.
QStringList stillLoading(QQuickItem* root)
{
    QStringList found;
    for (QQuickItem* item : descendants(root))
        if (const QString text = item->property("text").toString();
            item->isVisible() && text.startsWith(QStringLiteral("Loading")))
            found << text;
    return found;
}

struct Variant {
    const char* look;
    QSize size;
    QString suffix() const
    {
        return QStringLiteral("-%1x%2-%3").arg(size.width()).arg(size.height()).arg(QString::fromLatin1(look));
    }
};

class ScreenReferences : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Controls are found by the names assistive technology reads.
        AccessibleTree::activate();
        runs::fixNow(referenceNow());
        // A focused field's caret stays drawn instead of blinking in and out of pictures.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    static void TearDownTestSuite() { runs::fixNow(std::nullopt); }

    void SetUp() override
    {
        supervision->setShipped("1.4.0");
        auto stored = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // A plain ambience: the aurora's still frame is drawn at the moment the window shows.
        stored->setValue(QStringLiteral("theme.selection"),
                         QStringLiteral(R"({"accent":"violet","appearance":"light","ambience":"none"})"));
        stored->setValue(QString::fromLatin1(EngineMonitor::kDeclinedKey), true);
        EngineMonitorSetup setup;
        setup.supervision = supervision;
        setup.clock = clock;
        setup.relaunch = [] { return false; };
        setup.quit = [] {};
        setup.stopMarkPath = dir.filePath(QStringLiteral("engine-stopped")).toStdString();
        app = std::make_unique<AppWindow>(engine.client(), std::move(stored), std::move(setup));
        ASSERT_TRUE(app->show());
        // Controls that ease into their state (a switch's knob) take it at once, as under reduce motion.
        ThemeProvider::of(*qmlEngine(app->window()))->setReduceMotion(true);
        ASSERT_TRUE(waitUntil([&] { return app->root().screenProject() == QLatin1String(refs::project); }))
            << "the window never opened the project";
        ASSERT_TRUE(waitUntil([&] { return app->monitor().stateKnown(); }));
    }

    QQuickWindow& window() { return *app->window(); }

    /// Compares the window as it is now with the reference `<screen>-<state><variant>`.
    void picture(const QString& screen, const QString& state, const Variant& variant)
    {
        settle(window());
        const QString name = screen + u'-' + state + variant.suffix();
        const QStringList loading = stillLoading(window().contentItem());
        EXPECT_TRUE(loading.isEmpty()) << name.toStdString() << " still shows " << loading.join(", ").toStdString();
        // A control that eases into its state (a switch's knob) has come to rest once two frames agree.
        QImage drawn = window().grabWindow();
        EXPECT_TRUE(waitUntil([&] {
            const QImage next = window().grabWindow();
            const bool still = next == drawn;
            drawn = next;
            return still;
        })) << name.toStdString() << " never came to rest";
        saveRender(drawn, name);
        EXPECT_TRUE(matchesReference(drawn, kReferences, name));
    }

    void show(const Variant& variant)
    {
        app->appearance().chooseAppearance(QString::fromLatin1(variant.look));
        window().resize(variant.size);
        settle(window());
        ASSERT_EQ(window().size(), variant.size);
    }

    /// The first view of every screen of the sidebar.
    void everyScreen(const Variant& variant)
    {
        for (const NavSection& section : app->root().sections())
            for (const NavItem& item : section.items) {
                app->root().setSelection(item.id);
                picture(item.id, QStringLiteral("first"), variant);
            }
    }

    void runScreens(const Variant& variant)
    {
        const QString plan = QString::fromLatin1(refs::salesPlan);
        app->root().openRun(QStringLiteral("snapshot"), QString::fromLatin1(refs::snapshot), plan);
        picture(QStringLiteral("snapshots"), QStringLiteral("run"), variant);
        app->root().openRun(QStringLiteral("repair"), QString::fromLatin1(refs::reconciliation), plan);
        picture(QStringLiteral("reconciliations"), QStringLiteral("run"), variant);
        app->root().openRun(QStringLiteral("cdc"), QString(), plan);
        picture(QStringLiteral("cdc"), QStringLiteral("stream"), variant);

        app->root().openRun(QStringLiteral("compare"), QString::fromLatin1(refs::comparison), plan);
        picture(QStringLiteral("compare"), QStringLiteral("run"), variant);
        // The reconcile sheet, then its removals chosen: the typed confirmation shows, not yet focused.
        QQuickItem* reconcile = findVisibleText(window().contentItem(), QStringLiteral("Reconcile\u2026"));
        ASSERT_TRUE(reconcile) << "no Reconcile in the comparison";
        clickOn(window(), reconcile);
        picture(QStringLiteral("compare"), QStringLiteral("reconcile"), variant);
        QQuickItem* remove = findNamed(window().contentItem(), QStringLiteral("Remove them"));
        ASSERT_TRUE(remove) << "the comparison has no rows only the target holds";
        scrollIntoView(remove);
        clickOn(window(), remove);
        picture(QStringLiteral("compare"), QStringLiteral("reconcile-removals"), variant);
        QTest::keyClick(&window(), Qt::Key_Escape);
        settle(window());
        // The rows of a table with differences, in the review grid under the run.
        QQuickItem* table = findVisibleText(window().contentItem(), QStringLiteral("orders"));
        ASSERT_TRUE(table) << "no table in the comparison";
        clickOn(window(), table);
        ASSERT_TRUE(waitUntil([&] {
            return findByRole(window().contentItem(), QAccessible::CheckBox, QStringLiteral("This row will"));
        })) << "the review grid never showed a row";
        picture(QStringLiteral("compare"), QStringLiteral("review"), variant);
    }

    void mappingEditor(const Variant& variant)
    {
        app->root().setSelection(QStringLiteral("plans"));
        settle(window());
        QQuickItem* open = findNamed(window().contentItem(), QStringLiteral("Open this plan"));
        ASSERT_TRUE(open) << "no plan to open";
        QMetaObject::invokeMethod(open, "clicked");
        picture(QStringLiteral("plans"), QStringLiteral("editor"), variant);
    }

    void scheduleWizard(const Variant& variant)
    {
        app->root().setSelection(QStringLiteral("schedules"));
        settle(window());
        QQuickItem* opener = findVisibleText(window().contentItem(), QStringLiteral("New schedule"));
        ASSERT_TRUE(opener) << "no New schedule";
        clickOn(window(), opener);
        settle(window());
        NewScheduleWizard* wizard = window().findChild<NewScheduleWizard*>();
        for (QQuickItem* item : descendants(window().contentItem()))
            if (!wizard)
                wizard = item->findChild<NewScheduleWizard*>();
        ASSERT_TRUE(wizard) << "no schedule wizard";
        wizard->setName(QStringLiteral("Nightly compare of Sales"));
        wizard->setPlanID(QString::fromLatin1(refs::salesPlan));
        wizard->next();
        wizard->next();
        picture(QStringLiteral("schedules"), QStringLiteral("wizard-behaviour"), variant);
        wizard->next();
        picture(QStringLiteral("schedules"), QStringLiteral("wizard-review"), variant);
        QTest::keyClick(&window(), Qt::Key_Escape);
        settle(window());
    }

    /// The engine stops answering and fails to start again: its banner over a screen, and Preferences.
    void engineDown(const Variant& variant)
    {
        supervision->setStart(StartResult::failedToStart(
            "pindreld: cannot start: another engine holds the socket /tmp/pindrel-references-home/.local/share/org.pindrel.desktop/pindreld.sock"));
        engine.setDown(true);
        pollOnce();
        app->root().setSelection(QStringLiteral("overview"));
        picture(QStringLiteral("overview"), QStringLiteral("engine-down"), variant);
        app->root().setSelection(QStringLiteral("preferences"));
        picture(QStringLiteral("preferences"), QStringLiteral("engine-down"), variant);
        engine.setDown(false);
        supervision->setStart(StartResult::alreadyRunning());
        pollOnce();
    }

    void pollOnce()
    {
        QSignalSpy polled(&app->monitor(), &EngineMonitor::pollFinished);
        app->monitor().poll();
        ASSERT_TRUE(waitUntil([&] { return polled.count() > 0; })) << "the monitor's poll never ended";
    }

    ReferenceEngine engine;
    std::shared_ptr<FakeSupervision> supervision = std::make_shared<FakeSupervision>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    QTemporaryDir dir;
    std::unique_ptr<AppWindow> app;
};

TEST_F(ScreenReferences, EveryScreenAndTheStatesAUserSpendsTimeInLookAsTheirReferences)
{
    const WarningRecorder warnings;
    for (const Variant& variant : {Variant{"light", {1440, 940}}, Variant{"dark", {1440, 940}}, Variant{"light", {1100, 720}}}) {
        SCOPED_TRACE(variant.suffix().toStdString());
        show(variant);
        everyScreen(variant);
        runScreens(variant);
        mappingEditor(variant);
        scheduleWizard(variant);
        engineDown(variant);
    }
    const std::set<std::string> unanswered = engine.unanswered();
    EXPECT_TRUE(unanswered.empty()) << "routes the fixture does not answer: "
                                    << std::accumulate(unanswered.begin(), unanswered.end(), std::string(),
                                                       [](std::string all, const std::string& r) { return all + r + "; "; });
    const QStringList viewWarnings = warnings.warnings().filter(QStringLiteral(".qml"));
    EXPECT_TRUE(viewWarnings.isEmpty()) << viewWarnings.join(u'\n').toStdString();
}

/// The tray program's menu, as its own widget draws it, for an engine with a run under way and a schedule due.
TEST(TrayReference, TheMenuLooksAsItsReference)
{
    using namespace pindrel::menubar;
    using namespace pindrel::menubar::test;
    RouteEngine trayEngine;
    routeIdleEngine(trayEngine, statusJson(1, 0, "1.4.0"));
    trayEngine.route("GET /v1/activity", 200, R"({"working":[)" + activityJson("copying", "line_items", 412'300) + "]}");
    trayEngine.route("GET /v1/schedules/next", 200,
                     R"({"scheduled":true,"schedule":)" + scheduleJson("Nightly compare", "2026-12-16T02:00:00Z") + "}");
    TrayUnderTest tray(trayEngine, "1.4.0 (140)", referenceNow());
    ASSERT_TRUE(tray.start());
    tray.view.menu().popup(QPoint(20, 20));
    ASSERT_TRUE(waitUntil([&] { return tray.passes.count() > 1; })) << "the pass opening the menu never ended";
    QCoreApplication::processEvents();
    const QImage drawn = tray.view.menu().grab().toImage();
    saveRender(drawn, QStringLiteral("tray-menu-running"));
    EXPECT_TRUE(matchesReference(drawn, kReferences, QStringLiteral("tray-menu-running")));
    tray.view.menu().hide();
}

} // namespace
