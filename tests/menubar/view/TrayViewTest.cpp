/*
 * Drives the tray view against a scripted engine and reads back the tool tips, menu rows and
 * placement as a user would see them. Each tray test routes the engine's answers first, then
 * starts the tray at a given time and opens the menu, which makes the controller rebuild its rows
 * before they are compared. Placement is a plain calculation from rectangles, so it is checked
 * without a tray.
 */
#include "menubar/menu/TrayView.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/menubar/TraySinkReading.h"
#include "tests/menubar/TrayUnderTest.h"
#include "tests/support/WaitLimit.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::menubar;
using namespace pindrel::menubar::test;
using namespace std::chrono_literals;

TEST(TrayView, ShowsTheControllersRowsAndHandsBackTheChosenAction)
{
    RouteEngine engine;
    routeIdleEngine(engine, statusJson(0, 0, "1.4.0"));
    engine.route("GET /v1/activity", 200, R"({"working":[)" + activityJson("copying", "orders", 12345) + "]}");
    // The schedule is due at 13:20 and the tray is told it is 10:00, so 3 h 20 min remain and the
    // row reads "in 3 hours".
    engine.route("GET /v1/schedules/next", 200,
                 R"({"scheduled":true,"schedule":)" + scheduleJson("Nightly orders", "2026-03-02T13:20:00Z") + "}");
    engine.route("POST /v1/schedules/sweep", 200, R"({"started":[],"skipped":[]})");

    TrayUnderTest tray(engine, "0.1.0 (90)", *parseTimestamp("2026-03-02T10:00:00Z"));
    ASSERT_TRUE(tray.start());
    MenuBar& controller = tray.controller;
    TrayView& view = tray.view;
    // Compared with no wait, so start() must return with the engine's first answers already shown.
    EXPECT_EQ(shownAsWidgetToolTip(view.trayIcon().toolTip()), "Pindrel — Copying orders · 12,345 rows");
    EXPECT_FALSE(view.trayIcon().icon().isNull());

    view.menu().popup(QPoint(20, 20)); // opening asks the controller, which rebuilds at once
    ASSERT_TRUE(controller.menuOpen());
    QStringList texts;
    for (const QAction* a : view.menu().actions())
        texts << (a->isSeparator() ? QStringLiteral("---") : a->text());
    EXPECT_EQ(texts.first(), "Copying orders · 12,345 rows");
    EXPECT_TRUE(texts.contains("Nightly orders — in 3 hours"));
    EXPECT_TRUE(texts.contains("Restart Pindrel"));
    // Searches the menu afresh at each call instead of keeping pointers, because a rebuild of the
    // open menu can replace its actions. The text must match exactly, and no match gives null.
    const auto action = [&](const QString& text) {
        for (QAction* a : view.menu().actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_FALSE(action("Copying orders · 12,345 rows")->isEnabled());
    EXPECT_TRUE(shownAsWidgetToolTip(action("Hide this icon")->toolTip()).startsWith("Removes the icon until the next login."));

    const QString folder = QStringLiteral(PINDREL_RENDER_DIR);
    // save() does not create folders, so the path is made first; mkpath also succeeds when it
    // exists.
    QDir().mkpath(folder);
    ASSERT_TRUE(tray.passes.wait(pindrel::test::kWaitLimitMs)); // the pass started at opening rebuilds the open menu
    EXPECT_TRUE(view.menu().grab().save(folder + "/menu.png"));

    action("Run anything that is due")->trigger();
    // The route above has no query but the count is asked with one, so this also shows that the
    // sweep is marked as manual.
    ASSERT_TRUE(eventually([&] { return engine.count("POST /v1/schedules/sweep?trigger=manual") > 0; }));
    view.menu().hide();
    EXPECT_FALSE(controller.menuOpen());
}

TEST(TrayView, TheMenuOpensBesideTheIconNeverOverIt)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize menu(200, 300);
    struct Case {
        const char* name;
        QRect icon;
        QPoint expected;
    };
    // Above means 777 - 300 = 477 and below means 1 + 22 = 23. The menu's left side follows the
    // icon's unless it would leave the screen: 1257 + 200 passes 1280, so x becomes 1280 - 200 =
    // 1080.
    const Case cases[] = {
        {"a tray at the bottom right: above, pushed in from the edge", QRect(1257, 777, 22, 22), QPoint(1080, 477)},
        {"a tray at the top left: below", QRect(4, 1, 22, 22), QPoint(4, 23)},
        {"a tray at the top right", QRect(1257, 1, 22, 22), QPoint(1080, 23)},
        {"a tray at the bottom left", QRect(0, 777, 22, 22), QPoint(0, 477)},
    };
    for (const Case& c : cases) {
        const QPoint at = TrayView::menuPosition(c.icon, menu, screen);
        EXPECT_EQ(at, c.expected) << c.name;
        // Touching is allowed: a menu at 477 covers rows 477 to 776, and the icon starts at 777.
        EXPECT_FALSE(QRect(at, menu).intersects(c.icon)) << c.name;
        EXPECT_TRUE(screen.contains(QRect(at, menu))) << c.name;
    }
}

TEST(TrayView, EngineTextIsShownAsWrittenInTheMenuItsTipsAndTheIconsToolTip)
{
    const std::vector<EngineTextCase>& cases = engineTextCases();
    RouteEngine engine;
    routeEngineText(engine, "2026-03-02T09:00:00Z");

    TrayUnderTest tray(engine, "0.1.0 (90)", *parseTimestamp("2026-03-02T10:00:00Z"));
    ASSERT_TRUE(tray.start());
    MenuBar& controller = tray.controller;
    TrayView& view = tray.view;
    view.menu().popup(QPoint(20, 20));

    // Qt renders a tool tip that looks like markup as rich text, so the tags must reach it escaped
    // to be seen as typed.
    EXPECT_EQ(shownAsWidgetToolTip(view.trayIcon().toolTip()), "Pindrel — Copying <b>orders</b>");
    const std::vector<MenuRow>& rows = controller.rows();
    const QList<QAction*> actions = view.menu().actions();
    // Rows and actions are paired by index below, separators included, so a difference in size has
    // to end the test here.
    ASSERT_EQ(actions.size(), qsizetype(rows.size()));
    QStringList shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QAction* action = actions[qsizetype(i)];
        // A menu takes a single ampersand as a shortcut mark, so the shown text is compared, not
        // the raw one.
        shown << shownInWidgetMenu(action->text());
        EXPECT_EQ(shown.last(), QString::fromStdString(rows[i].text));
        if (!rows[i].toolTip.empty()) { // without one, an action answers its text, but the menu shows no tip
            EXPECT_EQ(shownAsWidgetToolTip(action->toolTip()), QString::fromStdString(rows[i].toolTip)) << rows[i].text;
        }
    }
    // The loop above only proves that the menu agrees with the controller; this one proves that
    // the engine's texts got as far as the rows.
    for (const EngineTextCase& c : cases)
        EXPECT_TRUE(shown.join(u'\n').contains(QString::fromStdString(c.text)))
            << c.where << ": " << c.text << " is not shown as written in\n" << shown.join(u'\n').toStdString();
    view.menu().hide();
}
