// The grids' texts: the row estimate in several locales, the status a pair shows and the warning lines.
#include "features/mapping/text/GridText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace pindrel::mappingtext {
namespace {

// Leaving out the column gives a warning without one, which is a different input from a column
// that is present but empty; the warning line test needs both.
MappingWarning warning(WarningSeverity severity, std::string message, std::optional<std::string> column = {})
{
    MappingWarning w;
    w.severity = severity;
    w.message = std::move(message);
    w.column = std::move(column);
    return w;
}

TEST(GridText, RowEstimateIsAbbreviatedAlikeInEveryLocale)
{
    // Thousands are cut, so 1999 stays "1k" and 999'999 stays "999k" instead of reaching a
    // million. Millions are rounded to one decimal: the largest value is 9223372036854.77 million
    // and ends in ".8M". Zero becomes a dash, and a negative number is written out in full. The
    // smallest value is included because it has no positive counterpart in 64 bits, so code that
    // negates it would overflow.
    const std::vector<std::pair<std::int64_t, QString>> cases{
        {0, QStringLiteral("\u2014")},
        {1, "1"},
        {999, "999"},
        {-3, "-3"},
        {std::numeric_limits<std::int64_t>::min(), QString::number(std::numeric_limits<std::int64_t>::min())},
        {1000, "1k"},
        {1999, "1k"},
        {999'999, "999k"},
        {1'000'000, "1.0M"},
        {2'500'000, "2.5M"},
        {12'345'678, "12.3M"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854.8M"},
    };
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back after the loop.
    const QLocale before;
    for (const char* name : {"C", "de_DE", "fr_FR", "ar_EG", "hi_IN"}) {
        // Qt and the C library each hold a locale of their own, and number formatting may go
        // through either, so both are switched. German, for one, writes a decimal comma, which
        // would turn "2.5M" into "2,5M".
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        std::setlocale(LC_ALL, (std::string(name) + ".UTF-8").c_str());
        for (const auto& [n, text] : cases)
            EXPECT_EQ(abbreviatedEstimate(n), text) << name << " " << n;
    }
    // Both settings hold for the whole process; without this step later tests would run under the
    // last locale of the loop. A failed EXPECT does not leave the test, so the reset is still
    // reached.
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, "C");
}

TEST(GridText, StatusTakesUnpairedThenErrorsThenWarnings)
{
    struct Case {
        const char* what;
        std::string target;
        // A pair may have no warning list at all, which must read the same as an empty one.
        std::optional<std::vector<MappingWarning>> warnings;
        QString text;
        StatusRole role;
        QString symbol;
        QString help;
    };
    const auto err = [](std::string m) { return warning(WarningSeverity::error, std::move(m)); };
    const auto warn = [](std::string m) { return warning(WarningSeverity::warn, std::move(m)); };
    // An empty target decides first, then errors, then warnings. The help holds the messages of
    // the level shown, in list order and one to a line: e1, w, e2 gives "2 errors" with "e1" and
    // "e2", and w is left out.
    const std::vector<Case> cases{
        {"unpaired wins over errors", "", std::vector{err("a")}, "Unpaired", StatusRole::neutral, "", ""},
        {"no list", "t", std::nullopt, "OK", StatusRole::ok, "checkmark.circle.fill", ""},
        {"empty list", "t", std::vector<MappingWarning>{}, "OK", StatusRole::ok, "checkmark.circle.fill", ""},
        {"one error, warnings left out of the help", "t", std::vector{warn("w1"), err("e1")}, "1 error",
         StatusRole::danger, "xmark.octagon.fill", "e1"},
        {"two errors", "t", std::vector{err("e1"), warn("w"), err("e2")}, "2 errors", StatusRole::danger,
         "xmark.octagon.fill", "e1\ne2"},
        {"one warning", "t", std::vector{warn("w1")}, "1 warning", StatusRole::warn, "exclamationmark.triangle.fill", "w1"},
        {"three warnings", "t", std::vector{warn("a"), warn("b"), warn("c")}, "3 warnings", StatusRole::warn,
         "exclamationmark.triangle.fill", "a\nb\nc"},
    };
    for (const auto& c : cases) {
        TablePair p;
        p.sourceTable = "s";
        p.targetTable = c.target;
        p.warnings = c.warnings;
        const PairStatus s = pairStatus(p);
        EXPECT_EQ(s.text, c.text) << c.what;
        EXPECT_EQ(s.role, c.role) << c.what;
        EXPECT_EQ(s.symbol, c.symbol) << c.what;
        EXPECT_EQ(s.help, c.help) << c.what;
    }
}

TEST(GridText, CountsMessagesAndWarningLines)
{
    EXPECT_EQ(tableCountText(1), "1 tables");
    EXPECT_EQ(tableCountText(42), "42 tables");
    // The flag decides whether the message mentions filters, expressions and casts at all.
    EXPECT_TRUE(resetAllMessage(true).contains("filters, expressions and casts"));
    EXPECT_FALSE(resetAllMessage(false).contains("filters"));
    EXPECT_TRUE(resetColumnsMessage("orders").startsWith("The columns of orders are paired by name again"));
    // The column goes in front as a prefix when it has a name. An empty name counts as none, so
    // the line never starts with a bare colon.
    EXPECT_EQ(warningText(warning(WarningSeverity::warn, "may be cut", std::string("note"))), "note: may be cut");
    EXPECT_EQ(warningText(warning(WarningSeverity::warn, "may be cut")), "may be cut");
    EXPECT_EQ(warningText(warning(WarningSeverity::warn, "may be cut", std::string())), "may be cut");
}

TEST(GridText, ACastEditEndsWithTheTrimmedDraftWhenItChanged)
{
    struct Case {
        QString draft;
        QString cast;
        // No value means there is nothing to commit, while an empty string is a real edit that
        // clears the cast. The two must not be merged.
        std::optional<QString> committed;
    };
    // The draft is trimmed first and then compared with the cast, case included. Two spaces
    // against an empty cast trim to the same text and commit nothing, whereas "int" with a line
    // break keeps the break and so differs from "int".
    const std::vector<Case> cases{
        {"  varchar(20) ", "text", QString("varchar(20)")},
        {"\tCHAR(36)\t", "CHAR(36)", std::nullopt},  // only spaces around the unchanged cast
        {"char(36)", "CHAR(36)", QString("char(36)")},  // case counts
        {"", "bigint", QString("")},                    // cleared: no cast
        {"  ", "", std::nullopt},
        {"int\n", "int", QString("int\n")},             // line breaks are not trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(committedCast(c.draft, c.cast), c.committed) << c.draft.toStdString();
    // An empty cast selects the wording that offers a conversion; any other is quoted in the help.
    EXPECT_EQ(castHelp(""), "Send this column as it is. Click to convert it on the way out.");
    EXPECT_EQ(castHelp("CHAR(36)"), "Sent as CHAR(36). Click to change or clear it.");
}

} // namespace
} // namespace pindrel::mappingtext
