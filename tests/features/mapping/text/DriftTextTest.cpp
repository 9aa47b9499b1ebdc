// What the drift banner says: its title and summary line with their plural rules, the toggle, each
// difference's badge and the order of the list.
#include "features/mapping/text/DriftText.h"

#include <gmock/gmock.h>

namespace pindrel::mappingtext {
namespace {

// The tests vary just the detail and the two flags, so kind, side and table stay fixed. The detail
// doubles as the name by which the order test recognises a row.
Drift change(std::string detail, bool applied, bool blocking = false)
{
    Drift d;
    d.kind = "column_type";
    d.side = "source";
    d.table = "orders";
    d.detail = std::move(detail);
    d.applied = applied;
    d.blocking = blocking;
    return d;
}

TEST(DriftText, TheSummaryLineCountsBothKindsInPlainDigits)
{
    struct Case {
        std::size_t foldable, needDecision;
        const char* detail;
    };
    // Either half of the sentence drops out when its count is zero: 2 and 0 would leave out the
    // decision part, 0 and 3 leaves out the fold-in part. A count of 1 switches to "change" and
    // "needs". The 1200 cases catch a thousands separator slipping in.
    for (const Case& c : {Case{2, 1, "2 changes can be folded in, 1 needs a decision."},
                          Case{1, 0, "1 change can be folded in."},
                          Case{0, 3, "3 need a decision."},
                          Case{1, 1, "1 change can be folded in, 1 needs a decision."},
                          Case{1200, 0, "1200 changes can be folded in."},
                          Case{0, 1, "1 needs a decision."}})
        EXPECT_EQ(driftDetail(c.foldable, c.needDecision), c.detail) << c.foldable << "/" << c.needDecision;
}

TEST(DriftText, TitleToggleAndBadges)
{
    EXPECT_EQ(driftTitle(true), "The schemas have changed in ways this plan cannot absorb");
    EXPECT_EQ(driftTitle(false), "The schemas have changed since this plan was written");
    // The closed toggle carries the count; the open one ignores it, so 3 yields a plain "Hide".
    EXPECT_EQ(driftToggleTitle(false, 3), "Show 3");
    EXPECT_EQ(driftToggleTitle(false, 1200), "Show 1200");
    EXPECT_EQ(driftToggleTitle(true, 3), "Hide");

    struct Case {
        bool applied, blocking;
        const char* badge;
        StatusRole role;
    };
    // Blocking outranks applied: with both flags set the badge is still BLOCKS in the danger role,
    // not AUTO.
    for (const Case& c : {Case{false, false, "REVIEW", StatusRole::warn}, Case{true, false, "AUTO", StatusRole::ok},
                          Case{false, true, "BLOCKS", StatusRole::danger}, Case{true, true, "BLOCKS", StatusRole::danger}}) {
        const DriftBadge b = driftBadge(change("x", c.applied, c.blocking));
        EXPECT_EQ(b.title, c.badge) << c.applied << c.blocking;
        EXPECT_EQ(b.role, c.role) << c.applied << c.blocking;
    }
}

TEST(DriftText, DecisionsAreListedBeforeFoldableChangesEachInReportOrder)
{
    DriftReport report;
    // The two groups are interleaved so that neither the report's order nor a plain reversal would
    // pass. n2 blocks yet stays behind n1, so a blocking change gets no place ahead of other
    // decisions.
    report.drifts = {change("a1", true), change("n1", false), change("a2", true), change("n2", false, true)};
    QStringList details;
    // toList() hands back a list of its own, which the loop keeps alive after the temporary map is
    // gone.
    for (const QVariant& row : driftBannerValue(report)["rows"].toList())
        details << row.toMap()["detail"].toString();
    EXPECT_EQ(details, (QStringList{"n1", "n2", "a1", "a2"}));
}

TEST(DriftText, TheBannerOffersUpdateOnlyWithSomethingToFoldIn)
{
    DriftReport blocking;
    // The report has its own blocking flag besides the one on a drift, so the test sets both.
    blocking.blocking = true;
    blocking.drifts = {change("gone", false, true), change("narrowed", false)};
    QVariantMap value = driftBannerValue(blocking);
    EXPECT_EQ(value["title"], "The schemas have changed in ways this plan cannot absorb");
    // The blocking change and the plain undecided one are counted together: 0 foldable and 2 to
    // decide, hence no fold-in half and no update offer.
    EXPECT_EQ(value["detail"], "2 need a decision.");
    EXPECT_EQ(value["canApply"], false);
    EXPECT_EQ(value["total"], 2);

    DriftReport mixed;
    mixed.drifts = {change("added", true), change("narrowed", false)};
    value = driftBannerValue(mixed);
    EXPECT_EQ(value["title"], "The schemas have changed since this plan was written");
    EXPECT_EQ(value["detail"], "1 change can be folded in, 1 needs a decision.");
    EXPECT_EQ(value["canApply"], true);
    // The total covers both groups, here 1 foldable plus 1 to decide, and feeds the toggle's
    // label.
    EXPECT_EQ(DriftWords::toggleTitle(false, value["total"].toInt()), "Show 2");
}

} // namespace
} // namespace pindrel::mappingtext
