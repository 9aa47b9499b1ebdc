// The page's rules that are more than a binding: the unmanaged-tables note, the totals, the engine notes'
// symbols and the plan name's trim.
#include "features/mapping/text/PageText.h"
#include "features/runs/text/TrimmedSpaces.h"

#include <gmock/gmock.h>

namespace pindrel::mappingtext {
namespace {

// Gives one-letter names from "a" upwards, so the expected text shows at once which tables were
// kept. The letters last up to 26 names; the cases use at most 8.
std::vector<std::string> names(int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::string(1, static_cast<char>('a' + i)));
    return out;
}

TEST(PageText, TheUnmanagedNoteNamesAtMostSixTables)
{
    const QString tail = ". They are not copied, compared, or reconciled.";
    struct Case {
        int count;
        QString middle;
    };
    // Counts 6 and 7 sit on either side of the limit. The number in the sentence is the full count
    // even when names are dropped: 8 tables are announced, a to f are named, and "and others"
    // stands for the remaining two.
    for (const Case& c : {Case{1, "1 table it does not reference: a"},
                          Case{2, "2 tables it does not reference: a, b"},
                          Case{6, "6 tables it does not reference: a, b, c, d, e, f"},
                          Case{7, "7 tables it does not reference: a, b, c, d, e, f, and others"},
                          Case{8, "8 tables it does not reference: a, b, c, d, e, f, and others"}})
        EXPECT_EQ(unmanagedTablesNote(names(c.count)), "This plan is verified, but the target holds " + c.middle + tail)
            << c.count;
    // Names keep the report's order and spelling.
    EXPECT_EQ(unmanagedTablesNote({"Zeta", "alpha"}),
              "This plan is verified, but the target holds 2 tables it does not reference: Zeta, alpha" + tail);
}

TEST(PageText, TotalsShowZeroWarningsAndErrorsButNoZeroUnpaired)
{
    // Joins value and label into one string per figure, so a single list comparison checks the
    // wording, the order and which figures are present.
    auto shown = [](const MappingSummary& s) {
        QStringList out;
        for (const TotalsFigure& f : totalsFigures(s))
            out << f.value + " " + f.label;
        return out;
    };
    // The values are given by position: pairs, selected, columns, warnings, errors, unpaired. Zero
    // warnings and errors still appear, while zero unpaired drops the sixth figure.
    MappingSummary clean{12, 10, 84, 0, 0, 0};
    EXPECT_EQ(shown(clean), (QStringList{"12 pairs", "10 selected", "84 columns", "0 warnings", "0 errors"}));
    EXPECT_EQ(totalsErrorSentence(clean), "");
    // Having no summary yet reads like a plan without errors: no sentence in either case.
    EXPECT_EQ(totalsErrorSentence(std::nullopt), "");

    MappingSummary broken{1500, 1200, 9000, 3, 1, 2};
    EXPECT_EQ(shown(broken),
              (QStringList{"1500 pairs", "1200 selected", "9000 columns", "3 warnings", "1 errors", "2 unpaired"}))
        << "plain digits, no grouping";
    // One error is enough to bring the sentence up.
    EXPECT_EQ(totalsErrorSentence(broken), "This plan cannot run until its errors are resolved.");

    // The roles are read from the broken summary because its 2 unpaired pairs produce the sixth
    // figure. With the clean one the list has five entries and index 5 would lie past its end.
    const auto roles = totalsFigures(broken);
    EXPECT_EQ(roles[0].role, StatusRole::neutral);
    EXPECT_EQ(roles[1].role, StatusRole::accent);
    EXPECT_EQ(roles[2].role, StatusRole::ok);
    EXPECT_EQ(roles[3].role, StatusRole::warn);
    EXPECT_EQ(roles[4].role, StatusRole::danger);
    EXPECT_EQ(roles[5].role, StatusRole::neutral);
}

TEST(PageText, OnlyTheCarriedVerdictIsInformation)
{
    struct Case {
        std::string verdict;
        const char* symbol;
        StatusRole role;
    };
    // The verdict is matched exactly: "Carried" with a capital, an unfamiliar word and an empty
    // string all fall to the warning triangle, so an unexpected verdict is not played down as
    // information.
    for (const Case& c : {Case{"carried", "info.circle.fill", StatusRole::accent},
                          Case{"Carried", "exclamationmark.triangle.fill", StatusRole::warn},
                          Case{"lossy", "exclamationmark.triangle.fill", StatusRole::warn},
                          Case{"", "exclamationmark.triangle.fill", StatusRole::warn}}) {
        // A finding without a remedy gives the row an empty string, not an absent value.
        const EngineNoteRow row = engineNoteRow(TypeFinding{c.verdict, "s", std::nullopt});
        EXPECT_EQ(row.symbol, c.symbol) << c.verdict;
        EXPECT_EQ(row.role, c.role) << c.verdict;
        EXPECT_EQ(row.remedy, "");
    }
    EXPECT_EQ(engineNoteRow(TypeFinding{"lossy", "s", "Cast it to text."}).remedy, "Cast it to text.");
}

TEST(PageText, ThePlanNameIsTrimmedOfSpacesAndTabsButNotLineBreaks)
{
    struct Case {
        QString name;
        QString trimmed;
    };
    // Trimming works on the ends alone, so the blank inside "a b" stays. It covers Unicode spaces
    // as well as ASCII ones, but stops at line breaks: a space, CR, LF and a space leave CR and
    // LF. The line separator U+2028 counts as a break and is kept.
    for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{"\t \t", ""},
                          Case{"  Orders  ", "Orders"},
                          Case{QStringLiteral("\u00a0\u2003Orders\u3000"), "Orders"},  // no-break, em and ideographic spaces
                          Case{QStringLiteral("\u202fa b\u205f"), "a b"},
                          Case{"\n", "\n"}, Case{" \r\n ", "\r\n"},
                          Case{QStringLiteral("\u2028"), QStringLiteral("\u2028")}})
        EXPECT_EQ(trimmedSpaces(c.name), c.trimmed) << c.name.toStdString();

    // A name must have something left after the trim, so blanks alone are refused. The second
    // argument, when true, refuses even a good name, as the last check shows.
    EXPECT_FALSE(canSavePlan("   ", false));
    EXPECT_FALSE(canSavePlan("\t", false));
    EXPECT_TRUE(canSavePlan("  Orders ", false));
    EXPECT_TRUE(canSavePlan("\n", false)) << "a line break is not trimmed";
    EXPECT_FALSE(canSavePlan("Orders", true));
}

TEST(PageText, CheckSchemasHelpFollowsTheEnds)
{
    // True selects the description of the check; false selects the reason to save first.
    EXPECT_EQ(checkSchemasHelp(true), "Re-read both schemas and report anything this plan no longer matches");
    EXPECT_EQ(checkSchemasHelp(false), "The endpoints on screen are not the ones this plan was saved with. "
                                       "Save the changes first, then check them.");
}

} // namespace
} // namespace pindrel::mappingtext
