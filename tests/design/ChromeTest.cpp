// The window chrome's rules: engine state texts and roles, the navigation values and the card's texts.
#include "design/kit/ChromeText.h"
#include "design/kit/EngineState.h"
#include "design/kit/Navigation.h"

#include <gtest/gtest.h>

using namespace pindrel;

// Each row fixes what one state shows in the card and in the top bar. Running and idle share the
// label "Daemon Active" and differ in title, role and halo.
TEST(EngineState, DetailTitleLabelAndRole)
{
    // The detail is optional because idle has none at all, which is not the same as an empty text.
    struct Case { EngineState state; std::optional<QString> detail; const char* title; const char* label;
                  StatusRole role; bool halo; };
    const Case cases[] = {
        {EngineState::running(1), QString("1 job in flight"), "Running", "Daemon Active", StatusRole::ok, true},
        {EngineState::running(0), QString("0 jobs in flight"), "Running", "Daemon Active", StatusRole::ok, true},
        {EngineState::running(2), QString("2 jobs in flight"), "Running", "Daemon Active", StatusRole::ok, true},
        {EngineState::attention(1), QString("1 run cannot be verified"), "Needs attention", "Daemon Needs Attention",
         StatusRole::warn, false},
        {EngineState::attention(3), QString("3 runs cannot be verified"), "Needs attention",
         "Daemon Needs Attention", StatusRole::warn, false},
        {EngineState::idle(), std::nullopt, "Idle", "Daemon Active", StatusRole::neutral, false},
        {EngineState::unreachable(), QString("No response from the daemon"), "Unreachable", "Daemon Unreachable",
         StatusRole::danger, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.state.detail(), c.detail);
        EXPECT_EQ(c.state.cardTitle(), c.title);
        EXPECT_EQ(c.state.topBarLabel(), c.label);
        EXPECT_EQ(c.state.role(), c.role);
        EXPECT_EQ(c.state.haloed(), c.halo);
    }
    // A default state counts as unreachable until something else is set.
    EXPECT_FALSE(EngineState().isReachable());
}

TEST(Navigation, ItemsCompareByAllFieldsSectionsAreNew)
{
    // The two items differ in their title alone, so an equality or a hash that looked only at the
    // id would fail here.
    const NavItem a{"overview", "Overview", "square.grid.2x2"};
    const NavItem b{"overview", "Dashboard", "square.grid.2x2"};
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
    // Same title and same items, yet the ids must differ: a section's identity comes from its
    // construction, not from its content.
    const NavSection one("Project", {a});
    const NavSection two("Project", {a});
    EXPECT_NE(one.id, two.id);
    EXPECT_EQ(one.itemList().size(), 1);
    // The list holds variants, so an item has to come back out of its variant equal to the one put
    // in.
    EXPECT_EQ(one.itemList().first().value<NavItem>(), a);
}

TEST(ChromeText, VersionsTooltipAndHeadings)
{
    ChromeText t;
    EXPECT_EQ(t.versionsTooltip(QVariant(QStringLiteral("v1.2 (Build 9)")), "2.0.1"),
              "Pindrel v1.2 (Build 9), engine 2.0.1");
    // An invalid variant stands for an app version that is not known, and the tip says so in
    // words.
    EXPECT_EQ(t.versionsTooltip(QVariant(), "2.0.1"), "Pindrel unknown, engine 2.0.1");
    EXPECT_EQ(t.sectionHeading("Tools"), "TOOLS");
    EXPECT_EQ(ChromeText::quietNote(), "Nothing new for a while \u2014 still connected and waiting on the server.");
}
