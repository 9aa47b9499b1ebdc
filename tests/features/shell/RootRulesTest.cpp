// The window root's rules: the sidebar table, titles, the app version text, the banner priority and the
// screen chosen for a selection.
#include "features/shell/root/AppVersion.h"
#include "features/shell/root/BannerRule.h"
#include "features/shell/root/ScreenTable.h"
#include "features/shell/root/SidebarTable.h"

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

// Feeds fixed inputs to the root's plain functions and compares what they return with literal
// expectations, without making a window or an engine. Most tests walk a table of rows, where a row
// holds the arguments followed by the expected answer, so a new case is one more row. The helper
// here wraps a literal in an optional that holds a value even for "", which lets the rows tell an
// empty text from std::nullopt.
std::optional<QString> text(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(SidebarTable, TwelveItemsInThreeSectionsInOrder)
{
    const auto sections = sidebarSections();
    // Stops the test when the count is off, so the lists below are compared for a table of the
    // expected shape.
    ASSERT_EQ(sections.size(), 3);
    QStringList titles, ids;
    for (const auto& section : sections) {
        titles << section.title;
        for (const auto& item : section.items)
            ids << item.id;
    }
    EXPECT_EQ(titles, (QStringList{"Project", "Tools", "Settings"}));
    EXPECT_EQ(ids, (QStringList{"overview", "connections", "plans", "schedules", "compare", "reconciliations",
                                "snapshots", "cdc", "projects", "notifications", "preferences", "appearance"}));
    // Every table made gets new section ids.
    EXPECT_NE(sidebarSections().first().id, sections.first().id);
}

TEST(SidebarTable, TitleForIsExactAndFallsBackToTheId)
{
    const auto sections = sidebarSections();
    EXPECT_EQ(titleFor(sections, "reconciliations"), "Reconcile");
    EXPECT_EQ(titleFor(sections, "cdc"), "Change Capture");
    EXPECT_EQ(titleFor(sections, "unknown"), "unknown");
    EXPECT_EQ(titleFor(sections, "Overview"), "Overview"); // the id is case-sensitive: no item has it
    EXPECT_EQ(titleFor(sections, ""), "");
}

TEST(AppVersion, ShortVersionAndBuild)
{
    // A build equal to the short version is not repeated: "1.4" with "1.4" gives "v1.4", while
    // "1.4" with "212" gives "v1.4 (Build 212)". Without a short version there is no text at all,
    // even when a build is known.
    struct Case { std::optional<QString> shortVersion, build, expected; };
    const Case cases[] = {
        {text("1.4"), text("1.4"), text("v1.4")},
        {text("1.4"), std::nullopt, text("v1.4")},
        {text("1.4"), text("212"), text("v1.4 (Build 212)")},
        {std::nullopt, text("212"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appVersionText(c.shortVersion, c.build), c.expected);
}

TEST(BannerRule, FirstMatchWins)
{
    // Each of the first five rows takes away the condition that won in the row before, so the next
    // one in priority shows: down, then stale, then gap, then dev, then none.
    struct Case { bool down; std::optional<QString> stale, gap; bool dev; Banner expected; };
    const Case cases[] = {
        {true, text("old engine"), text("gap"), true, Banner::engineDown},
        {false, text("old engine"), text("gap"), true, Banner::staleEngine},
        {false, std::nullopt, text("gap"), true, Banner::unattendedOffer},
        {false, std::nullopt, std::nullopt, true, Banner::developmentKeyStore},
        {false, std::nullopt, std::nullopt, false, Banner::none},
        {false, text(""), std::nullopt, false, Banner::staleEngine}, // an empty text is still a text
    };
    for (const auto& c : cases)
        EXPECT_EQ(pickBanner(c.down, c.stale, c.gap, c.dev), c.expected);
}

TEST(ScreenTable, ScreensWithAndWithoutAnActiveProject)
{
    // The expected choice begins with the screen's id and the project it is given. With no active
    // project, "preferences" falls back to "default", "projects" and "appearance" need none, and
    // other ids, known or not, give "noProject". An unknown id becomes "notBuiltYet" only once a
    // project is active.
    struct Case { const char* selection; std::optional<QString> active; ScreenChoice expected; };
    const auto p = text("p1");
    const Case cases[] = {
        {"projects", std::nullopt, {"projects", std::nullopt, false}},
        {"appearance", std::nullopt, {"appearance", std::nullopt, false}},
        {"preferences", std::nullopt, {"preferences", text("default"), false}},
        {"preferences", p, {"preferences", p, false}},
        {"overview", std::nullopt, {"noProject", std::nullopt, false}},
        {"unknown", std::nullopt, {"noProject", std::nullopt, false}},
        {"overview", p, {"overview", p, true}},
        {"reconciliations", p, {"reconciliations", p, true}},
        {"unknown", p, {"notBuiltYet", p, true}},
        {"Overview", p, {"notBuiltYet", p, true}},
    };
    // The selection is printed on failure because the loop reports the same source line for every
    // row.
    for (const auto& c : cases)
        EXPECT_EQ(screenFor(c.selection, c.active), c.expected) << c.selection;
}

// The screen table is the only list of screens: every sidebar item shows its own page, and each kind of run
// a screen hands over opens on exactly one screen.
TEST(ScreenTable, EverySidebarItemHasAPageAndEachHandedOverRunOneScreen)
{
    for (const NavSection& section : sidebarSections())
        for (const NavItem& item : section.items)
            EXPECT_TRUE(pageFor(item.id)) << item.id.toStdString();

    struct Case { const char* kind; const char* screen; };
    const Case cases[] = {{"snapshot", "snapshots"}, {"cdc", "cdc"}, {"compare", "compare"},
                          {"repair", "reconciliations"}};
    for (const auto& c : cases) {
        const ScreenPage* page = pageOpeningRun(c.kind);
        // Has to stop the test on null, since the next line reads through the pointer.
        ASSERT_TRUE(page) << c.kind;
        EXPECT_EQ(page->screen, c.screen);
    }
    // A kind that no screen opens, the empty one included, gives null and not some default page.
    EXPECT_FALSE(pageOpeningRun("vacuum"));
    EXPECT_FALSE(pageOpeningRun(""));
}
