// The real window, built by the composition root: against the stand-in engine it shows the engine as it
// answers and draws every selection; against an engine that accepts and never answers, the GUI thread
// keeps turning through the whole request time-out and after it.
#include "app/AppCommands.h"
#include "app/AppWindow.h"
#include "client/support/SupportLinks.h"
#include "client/projects/ProjectRoutes.h"
#include "design/env/ThemeSettings.h"
#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/root/AppVersion.h"
#include "features/shell/root/RootModel.h"
#include "features/shell/updates/Updater.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/features/shell/support/ShellEngine.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

std::unique_ptr<QSettings> settingsIn(const QTemporaryDir& dir)
{
    return std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
}

} // namespace

TEST(AppWindow, AgainstTheStandInEngine)
{
    setApplicationVersion("0.1.0", "42");
    test::EngineProcess engine;
    ASSERT_TRUE(engine.start());
    createProject(DaemonClient(engine.socketPath(), 5s), "Orders");
    QTemporaryDir dir;
    AppWindow app(DaemonClient(engine.socketPath(), 30s), settingsIn(dir));
    ASSERT_TRUE(app.show());
    QQuickWindow* window = app.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), QSize(1440, 940));
    EXPECT_EQ(window->minimumSize(), QSize(1100, 720));
    EXPECT_EQ(window->title(), "Pindrel");

    // The engine answers: the top bar says so and the projects screen has a project to work on.
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), "Daemon Active") != nullptr; }));
    ASSERT_TRUE(test::waitUntil([&] { return !app.root().screenProject().isEmpty(); }));
    EXPECT_TRUE(test::findVisibleText(window->contentItem(), "v0.1.0 (Build 42)"));

    // The offer to start the engine at login replaces the engine-down banner of the first moments: it takes
    // its own height, so its buttons lie inside it and the screen starts below it.
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), "Not now") != nullptr; }));
    app.root().setSelection("overview");
    const auto headline = [&]() -> QQuickItem* {
        for (QQuickItem* item : test::descendants(window->contentItem()))
            if (item->objectName() == QLatin1String("headline") && item->isVisible())
                return item;
        return nullptr;
    };
    ASSERT_TRUE(test::waitUntil([&] { return headline() != nullptr; }));
    // Waits for the layout to take in the banner; the checks below say what was wrong if it never does.
    test::waitUntil([&] {
        QQuickItem* slot = window->findChild<QQuickItem*>(QStringLiteral("bannerSlot"));
        QQuickItem* screen = headline();
        return slot && screen && slot->height() == slot->implicitHeight()
            && slot->mapToScene(QPointF(0, slot->height())).y() < screen->mapToScene(QPointF()).y();
    });
    {
        QQuickItem* slot = window->findChild<QQuickItem*>(QStringLiteral("bannerSlot"));
        QQuickItem* button = test::findVisibleText(window->contentItem(), "Not now");
        QQuickItem* screen = headline();
        ASSERT_TRUE(slot && button && screen);
        const qreal bannerBottom = slot->mapToScene(QPointF(0, slot->height())).y();
        EXPECT_LT(button->mapToScene(QPointF(0, button->height())).y(), bannerBottom);
        EXPECT_LT(bannerBottom, screen->mapToScene(QPointF()).y());
        EXPECT_EQ(slot->height(), slot->implicitHeight());
    }

    QDir().mkpath(PINDREL_RENDER_DIR);
    for (const NavSection& section : app.root().sections())
        for (const NavItem& item : section.items) {
            app.root().setSelection(item.id);
            test::waitForEngineWork();
            EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-%1.png").arg(item.id)));
        }

    // A click on "Dark" re-themes the whole window.
    app.root().setSelection("appearance");
    test::waitForEngineWork();
    QQuickItem* dark = test::findVisibleText(window->contentItem(), "Dark");
    ASSERT_TRUE(dark);
    QTest::mouseClick(window, Qt::LeftButton, {}, dark->mapToScene(QPointF(dark->width() / 2, dark->height() / 2)).toPoint());
    EXPECT_TRUE(test::waitUntil([&] { return window->color().lightnessF() < 0.2; }));
    test::waitForEngineWork();
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-appearance-dark.png")));

    // The About panel is built on first use and shows the product and its version.
    QObject* about = window->findChild<QObject*>("about");
    ASSERT_TRUE(about);
    QMetaObject::invokeMethod(about, "open");
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), "Version 0.1.0 (Build 42)") != nullptr; }));
    EXPECT_TRUE(test::findVisibleText(window->contentItem(), AppCommands::productName()));
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-about.png")));
    QMetaObject::invokeMethod(about->property("item").value<QObject*>(), "close");

    // The engine stops: the engine-down banner takes the slot.
    engine.stop();
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), "Daemon Unreachable") != nullptr; }));
    app.root().setSelection("overview");
    test::waitForEngineWork();
    EXPECT_TRUE(test::findVisibleText(window->contentItem(), "Pindrel's sync engine is not running."));
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-engine-down.png")));
}

TEST(AppWindow, TheGuiNeverWaitsOnASilentEngine)
{
    test::FakeEngine silent;
    silent.setHandler([](const test::ReceivedRequest&) {
        return test::ScriptedReply{"", test::AfterReply::KeepOpen, true, 0ms};
    });
    QTemporaryDir dir;
    // The requests' time-out outlasts the test's own wait: a GUI thread that waited on one would stand still
    // until the test gave up, however fast the machine.
    AppWindow app(DaemonClient(silent.path(), 2 * test::kWaitLimit), settingsIn(dir));
    ASSERT_TRUE(app.show());
    ASSERT_TRUE(test::waitUntil([&] { return !silent.requests().empty(); }));

    // The engine holds every request it got; the event loop goes on turning meanwhile.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    EXPECT_TRUE(test::waitUntil([&] { return ticks >= 3; })) << "the event loop stood still";
    EXPECT_FALSE(app.window()->grabWindow().isNull());
}

TEST(AppWindow, ReadsTheEngineBeforeItsViewsExistAndShowingReadsItNoSecondTime)
{
    test::ShellEngine engine;
    engine.healthy();
    engine.route("GET /v1/projects", 200, R"({"projects":[]})");
    QTemporaryDir dir;
    // A clock that stands still: the monitor's next poll never comes by itself.
    EngineMonitorSetup setup;
    setup.clock = std::make_shared<test::FakeClock>();
    AppWindow app(engine.client(), settingsIn(dir), std::move(setup));
    QSignalSpy started(&app.monitor(), &EngineMonitor::startFinished);

    // The engine's first reading runs to its end with no window made yet.
    app.startMonitor();
    ASSERT_TRUE(test::waitUntil([&] { return app.monitor().stateKnown(); }));
    ASSERT_TRUE(test::waitForEngineWork());
    EXPECT_EQ(app.window(), nullptr);
    const std::vector<std::string> before = engine.sent();
    EXPECT_GE(engine.count("GET /v1/activity"), 1);
    const int listReads = engine.count("GET /v1/projects");

    // Showing the window starts no second start of the monitor; it reads the project list once.
    ASSERT_TRUE(app.show());
    ASSERT_TRUE(test::waitForEngineWork());
    for (const char* route : {"GET /v1/status", "GET /v1/config", "GET /v1/agent", "GET /v1/activity"})
        EXPECT_EQ(engine.count(route), static_cast<int>(std::count(before.begin(), before.end(), route))) << route;
    EXPECT_EQ(engine.count("GET /v1/projects"), listReads + 1);
    EXPECT_EQ(started.count(), 1);
}

TEST(AppWindow, TheUpdatersAlertShowsWhileTheEngineIsBusyAndCloses)
{
    test::ShellEngine engine;
    engine.healthy();
    engine.status("running", 2);
    QTemporaryDir dir;
    AppWindow app(engine.client(), settingsIn(dir));
    ASSERT_TRUE(app.show());
    QQuickWindow* window = app.window();
    auto* updater = window->property("updater").value<Updater*>();
    ASSERT_TRUE(updater);

    // An installed update waits for the engine's two jobs: the alert is built when it shows.
    EXPECT_TRUE(updater->postponeRelaunch([] {}));
    const QString message = QStringLiteral("Pindrel will finish updating when the engine is idle.");
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), message) != nullptr; }));
    QQuickItem* ok = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (ok = test::findVisibleText(window->contentItem(), "OK")) != nullptr; }));
    test::waitForEngineWork();
    QDir().mkpath(PINDREL_RENDER_DIR);
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-update-alert.png")));

    QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint());
    EXPECT_TRUE(test::waitUntil([&] { return !updater->alertShown(); }));
    EXPECT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), message) == nullptr; }));
}

TEST(AppWindow, TheUpdatersNextAlertTakesTheOpenAlertsPlace)
{
    test::AccessibleTree::activate();
    test::WarningRecorder warnings;
    test::ShellEngine engine;
    engine.healthy();
    engine.status("running", 2);
    QTemporaryDir dir;
    auto settings = settingsIn(dir);
    ThemeSettings(*settings).setSelection({Accent::violet, AppearancePreference::dark, Ambience::aurora});
    AppWindow app(engine.client(), std::move(settings));
    ASSERT_TRUE(app.show());
    QQuickWindow* window = app.window();
    auto* updater = window->property("updater").value<Updater*>();
    ASSERT_TRUE(updater);

    const QString busy = QStringLiteral("Pindrel will finish updating when the engine is idle.");
    const QString busyDetail = QStringLiteral("The engine is running 2 job(s), and updating restarts it. The update is "
                                              "downloaded and will install itself as soon as that work has finished.");
    updater->postponeRelaunch([] {});
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), busy) != nullptr; }));
    test::waitForEngineWork();
    QDir().mkpath(PINDREL_RENDER_DIR);
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-update-alert-dark.png")));
    {
        using R = QAccessible::Role;
        const test::AccessibleTree tree(*window);
        EXPECT_TRUE(tree.contains(R::AlertMessage, busy + "\n" + busyDetail)) << tree.dump();
        EXPECT_TRUE(tree.contains(R::Heading, busy)) << tree.dump();
        EXPECT_TRUE(tree.contains(R::StaticText, busyDetail)) << tree.dump();
        EXPECT_TRUE(tree.contains(R::Button, "OK")) << tree.dump();
    }

    // A second wait finds the engine gone while the first alert is open: its alert waits behind it, and OK
    // shows it in the same place instead of leaving a closed alert the updater still waits on.
    engine.drop("GET /v1/status");
    const int reads = engine.count("GET /v1/status");
    updater->postponeRelaunch([] {});
    ASSERT_TRUE(test::waitUntil([&] { return engine.count("GET /v1/status") > reads; }));
    test::waitForEngineWork();
    QQuickItem* ok = test::findVisibleText(window->contentItem(), "OK");
    ASSERT_TRUE(ok);
    QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint());
    const QString gaveUp = QStringLiteral("Pindrel did not finish updating.");
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), gaveUp) != nullptr; }));
    EXPECT_TRUE(updater->alertShown());
    EXPECT_FALSE(test::findVisibleText(window->contentItem(), busy));
    test::waitForEngineWork();
    EXPECT_TRUE(window->grabWindow().save(QStringLiteral(PINDREL_RENDER_DIR "/window-update-alert-gave-up-dark.png")));

    // Its one button is the default one.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return !updater->alertShown(); }));
    EXPECT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), gaveUp) == nullptr; }));

    QStringList alertWarnings = warnings.warnings().filter("UpdateAlert");
    EXPECT_TRUE(alertWarnings.isEmpty()) << alertWarnings.join(u'\n').toStdString();
}

namespace {

int menuItemsMade(const QQuickWindow& window)
{
    int made = 0;
    for (const QObject* object : window.findChildren<QObject*>())
        made += object->inherits("QQuickMenuItem");
    return made;
}

QQuickItem* menuTitle(const QQuickWindow& window, const QString& title)
{
    for (QQuickItem* item : window.findChildren<QQuickItem*>())
        if (item->inherits("QQuickMenuBarItem") && item->property("text").toString() == title)
            return item;
    return nullptr;
}

} // namespace

TEST(AppWindow, MenusMakeTheirItemsAsTheyFirstOpenAndTheKeysMoveBetweenThem)
{
    setApplicationVersion("0.1.0", "42");
    test::ShellEngine engine;
    engine.healthy();
    QTemporaryDir dir;
    AppWindow app(engine.client(), settingsIn(dir));
    ASSERT_TRUE(app.show());
    QQuickWindow* window = app.window();
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(drawn.wait(test::kWaitLimitMs));
    // The first frame shows the menus' titles and none of their items.
    EXPECT_EQ(menuItemsMade(*window), 0);

    QQuickItem* title = menuTitle(*window, "Pindrel");
    ASSERT_TRUE(title);
    QTest::mouseClick(window, Qt::LeftButton, {}, title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint());
    QQuickItem* about = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (about = test::findVisibleText(window->contentItem(), AppCommands::aboutItem())) != nullptr; }));
    EXPECT_TRUE(test::findVisibleText(window->contentItem(), "Quit Pindrel"));
    EXPECT_EQ(menuItemsMade(*window), 3);
    test::waitForEngineWork();
    QQuickItem* menu = about;
    while (menu && !menu->inherits("QQuickPopupItem"))
        menu = menu->parentItem();
    ASSERT_TRUE(menu);
    QDir().mkpath(PINDREL_RENDER_DIR);
    EXPECT_TRUE(window->grabWindow().copy(menu->mapRectToScene(menu->boundingRect()).toAlignedRect())
                    .save(QStringLiteral(PINDREL_RENDER_DIR "/window-menu-pindrel.png")));

    // The arrows go on to the next menu, made as it opens, and back; Down and Return run its first item.
    QTest::keyClick(window, Qt::Key_Right);
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), "Contact Support\u2026") != nullptr; }));
    EXPECT_EQ(menuItemsMade(*window), 5);
    QTest::keyClick(window, Qt::Key_Left);
    ASSERT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), AppCommands::aboutItem()) != nullptr; }));
    EXPECT_EQ(menuItemsMade(*window), 5);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return test::findVisibleText(window->contentItem(), "Version 0.1.0 (Build 42)") != nullptr; }));
}

TEST(AppCommands, MenuTextsAndSupportRequest)
{
    setApplicationVersion("0.1.0", "42");
    EXPECT_EQ(AppCommands::aboutItem(), "About Pindrel-VORL Desktop");
    EXPECT_EQ(AppCommands::versionLine(), "Version 0.1.0 (Build 42)");
    std::vector<QUrl> opened;
    AppCommands commands(false, [] { FAIL() << "no update source to check"; },
                         [&](const QUrl& url) {
                             opened.push_back(url);
                             return true;
                         });
    EXPECT_FALSE(commands.canCheckForUpdates());
    commands.checkForUpdates();
    commands.contactSupport();
    ASSERT_EQ(opened.size(), 1u);
    const QString body = QUrlQuery(opened.front()).queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_FALSE(body.contains("Screen: "));
    EXPECT_TRUE(body.contains("Engine: not answering"));
    EXPECT_TRUE(body.contains("Pindrel: 0.1.0"));
    EXPECT_EQ(commands.openFailure(), "");
}

TEST(AppCommands, HelpThatNoBrowserOpensSaysSoUntilDismissed)
{
    bool browser = false;
    AppCommands commands(false, [] {}, [&](const QUrl&) { return browser; });
    QSignalSpy changed(&commands, &AppCommands::openFailureChanged);
    commands.openHelp();
    EXPECT_TRUE(commands.openFailure().startsWith("Pindrel could not open the help: no web browser is set up to open links."))
        << commands.openFailure().toStdString();
    EXPECT_TRUE(commands.openFailure().contains(SupportLinks::help().toString(QUrl::FullyEncoded)));
    commands.dismissOpenFailure();
    EXPECT_EQ(commands.openFailure(), "");
    browser = true;
    commands.openHelp();
    EXPECT_EQ(commands.openFailure(), "");
    EXPECT_EQ(changed.count(), 2);
}
