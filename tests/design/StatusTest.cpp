// The rules of the status vocabulary and the shared views: role colours, count pills, progress fractions,
// callout and check-row symbols, and when a callout offers to contact support.
#include "design/env/ProblemReporter.h"
#include "design/kit/ViewRules.h"
#include "design/theme/StatusRole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pindrel;

// Checks plain functions and values directly, with no window or QML document loaded. Colour checks
// build a Theme from a selection and an appearance and compare what colors() returns with that
// theme's own palette, so palette values can change without touching them. The count and progress
// rules run from tables of input and expected result, while the symbol and support link rules loop
// over the roles in allStatusRoles. The tests share no state and can run in any order.
TEST(StatusRoleColors, StatusRolesFollowThePaletteAndAccentFollowsTheAccent)
{
    // The comparison covers order as well as content, so adding, removing or moving a role in
    // allStatusRoles fails here.
    const std::vector<StatusRole> order(allStatusRoles.begin(), allStatusRoles.end());
    EXPECT_EQ(order, (std::vector{StatusRole::ok, StatusRole::warn, StatusRole::danger, StatusRole::info,
                                  StatusRole::neutral, StatusRole::accent}));
    for (Appearance appearance : allAppearances)
        for (Accent accent : allAccents) {
            const Theme theme({accent, AppearancePreference::system, Ambience::flare}, appearance);
            const Palette& p = theme.palette;
            EXPECT_EQ(colors(StatusRole::ok, theme), p.ok);
            EXPECT_EQ(colors(StatusRole::warn, theme), p.warn);
            EXPECT_EQ(colors(StatusRole::danger, theme), p.danger);
            EXPECT_EQ(colors(StatusRole::info, theme), p.info);
            EXPECT_EQ(colors(StatusRole::neutral, theme), p.neutral);
            const StatusColors a = colors(StatusRole::accent, theme);
            EXPECT_EQ(a.solid, p.accent.base);
            EXPECT_EQ(a.soft, p.accentSoft);
            EXPECT_EQ(a.onSoft, p.accent.onSurface);
            EXPECT_EQ(a.border, p.accentHairline);
        }
    // The last accent in allAccents must not be violet, or both themes would be equal and the
    // accent comparison below would fail. Danger is compared too, to show that changing the accent
    // leaves the other role's colours alone.
    const Theme violet({Accent::violet, AppearancePreference::dark, Ambience::flare}, Appearance::dark);
    const Theme other({allAccents.back(), AppearancePreference::dark, Ambience::flare}, Appearance::dark);
    EXPECT_NE(colors(StatusRole::accent, violet), colors(StatusRole::accent, other));
    EXPECT_EQ(colors(StatusRole::danger, violet), colors(StatusRole::danger, other));
}

TEST(CountPillRule, ZeroIsNeutralExceptForOk)
{
    struct Case {
        qint64 count;
        StatusRole role;
        StatusRole drawn;
    };
    // Only a count of exactly zero loses its role: -2 with warn stays warn, so a test for "zero or
    // less" would break that row.
    const Case cases[] = {
        {0, StatusRole::danger, StatusRole::neutral}, {0, StatusRole::warn, StatusRole::neutral},
        {0, StatusRole::info, StatusRole::neutral},   {0, StatusRole::accent, StatusRole::neutral},
        {0, StatusRole::ok, StatusRole::ok},          {1, StatusRole::danger, StatusRole::danger},
        {-2, StatusRole::warn, StatusRole::warn},     {0, StatusRole::neutral, StatusRole::neutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countPillRole(c.count, c.role), c.drawn) << c.count << ' ' << rawName(c.role).toStdString();
    // Digits come without grouping separators, and the largest qint64 must print in full, which a
    // detour through int or double would spoil.
    EXPECT_EQ(countText(1234), "1234");
    EXPECT_EQ(countText(-2), "-2");
    EXPECT_EQ(countText(std::numeric_limits<qint64>::max()), "9223372036854775807");
}

TEST(ProgressRule, FractionIsClampedAndNonFiniteCountsAsZero)
{
    struct Case {
        double fraction;
        double shown;
        double widthOn300;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A small positive fraction gets a stub: 0.001 of 300 is 0.3, yet 4 is drawn, while 0 draws
    // nothing. Positive infinity counts as 0, not 1, so clamping alone is not enough; non-finite
    // values need their own check.
    const Case cases[] = {
        {-0.5, 0, 0},     {0, 0, 0},          {0.001, 0.001, 4},    {0.5, 0.5, 150}, {1, 1, 300},
        {1.7, 1, 300},    {std::nan(""), 0, 0}, {inf, 0, 0},        {-inf, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(progressFraction(c.fraction), c.shown) << c.fraction;
        EXPECT_DOUBLE_EQ(progressFillWidth(c.fraction, 300), c.widthOn300) << c.fraction;
    }
    // The 4 wide stub is itself limited to the bar, so a bar of 2 is filled with 2.
    EXPECT_DOUBLE_EQ(progressFillWidth(0.001, 2), 2) << "the stub never overflows a tiny bar";
    EXPECT_DOUBLE_EQ(progressFillWidth(0.5, 0), 0);
    // 42.6 rounds to 43, where cutting off the decimals would give 42.
    EXPECT_EQ(percentText(0.426), "43%");
    EXPECT_EQ(percentText(std::nan("")), "0%");
}

TEST(CalloutRules, SymbolsAndSupportLinkConditions)
{
    EXPECT_EQ(calloutSymbol(StatusRole::ok), "checkmark.seal.fill");
    EXPECT_EQ(calloutSymbol(StatusRole::warn), "exclamationmark.triangle.fill");
    EXPECT_EQ(calloutSymbol(StatusRole::danger), "exclamationmark.octagon.fill");
    for (StatusRole role : {StatusRole::info, StatusRole::neutral, StatusRole::accent})
        EXPECT_EQ(calloutSymbol(role), "info.circle.fill");
    for (StatusRole role : allStatusRoles) {
        EXPECT_EQ(checkRowSymbol(role),
                  role == StatusRole::ok ? "checkmark.circle.fill" : "exclamationmark.circle.fill");
        // An empty symbol selects the default for the role; a given one wins for every role, ok
        // included.
        EXPECT_EQ(featureChipSymbol(role, {}), role == StatusRole::ok ? "checkmark.circle.fill" : "clock.fill");
        EXPECT_EQ(featureChipSymbol(role, QStringLiteral("bolt.horizontal.circle.fill")),
                  "bolt.horizontal.circle.fill");
        // Of the four flag combinations for each role, only danger with both flags true shows the
        // link.
        for (bool reportable : {false, true})
            for (bool reporter : {false, true})
                EXPECT_EQ(showsSupportLink(role, reportable, reporter),
                          role == StatusRole::danger && reportable && reporter);
    }
}

TEST(ProblemReporterValue, HandsTheTextOnUnchanged)
{
    QStringList reported;
    // The lambda holds a reference to the list, so the list is declared first and outlives the
    // reporter.
    ProblemReporter reporter([&](const QString& text) { reported << text; });
    // Quotes, an ampersand, tags and a line break would each reveal escaping or trimming on the
    // way.
    const QString text = QStringLiteral("Table \"orders\" & more: <b>failed</b>\nsecond line");
    reporter.report(text);
    // Comparing with a list of one also shows that the function ran exactly once.
    EXPECT_EQ(reported, QStringList{text});
    ProblemReporter silent({});
    silent.report(text); // a reporter without a function does nothing
}
